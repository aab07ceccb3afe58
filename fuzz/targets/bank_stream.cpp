// ParseDumpStream of a single-stream bulk dump into a bank of 16 Brisca Fenn templates (the
// product whose template has a single-stream form). The dump is made of the input: its first
// byte says how many of the bank's own entries open it (after the header of entry 0, each in
// the single-stream form), the rest follows as it is.
//
// Properties: the parse succeeds exactly when entry 0 reads with its header and the 15 others
// read without, each where the previous ended; the bank is loaded exactly then; the
// application's single-stream flag is off afterwards, whatever happened; every entry read holds
// what a fresh template makes of its part; the entry that refused and every entry after it are
// untouched.

#include "TemplateChecks.h"
#include "midi/BankFile.h"
#include "templates/products/brisca_fenn/BriscaFennTemplate.h"
#include "templates/model/BulkBank.h"

namespace {

using CFennBank = CBulkBankOf<CBriscaFennTemplate, kSingleStreamEntryCount>;

class CStreamUnderTest {
public:
    CStreamUnderTest() {
        for (int i = 0; i < kSingleStreamEntryCount; ++i) {
            CBriscaFennTemplate entry;
            entry.SetName(wxString::Format("Entry %d", i));
            m_bank.SetEntry(entry, i);
            m_images.push_back(m_bank.GetEntry(i)->WriteSysEx());
            CSingleStreamScope scope(true);
            m_parts.push_back(m_bank.GetEntry(i)->WriteSysEx());
        }
        m_header = m_bank.GetEntry(0)->GetSysExHeader().WriteSysEx();
    }

    void Check(const uint8_t* data, size_t size) {
        if (size == 0) return;
        const int prefix = data[0] % (kSingleStreamEntryCount + 1);
        std::vector<unsigned char> dump;
        if (prefix > 0) dump.insert(dump.end(), m_header.begin(), m_header.end());
        for (int i = 0; i < prefix; ++i)
            dump.insert(dump.end(), m_parts[i].begin(), m_parts[i].end());
        dump.insert(dump.end(), data + 1, data + size);

        // What each entry should hold: what a fresh template makes of its part, addressed.
        std::vector<CSysExStream> expected;
        int refusedAt = kSingleStreamEntryCount;
        int pos = 0;
        for (int i = 0; i < kSingleStreamEntryCount; ++i) {
            CBriscaFennTemplate fresh;
            bool read;
            {
                CSingleStreamScope scope(i > 0);
                read = fresh.ReadSysEx(dump, pos);
            }
            if (!read) {
                refusedAt = i;
                break;
            }
            CBriscaFennTemplate addressed;
            addressed.Assign(&fresh);
            addressed.SetLocation(i);
            addressed.SetUseLocation(true);
            expected.push_back(addressed.WriteSysEx());
        }

        m_bank.SetLoaded(true);
        const bool ok = ParseDumpStream(
            m_bank, dump, [] { return std::unique_ptr<IBulkEntry>(new CBriscaFennTemplate); });
        FUZZ_CHECK(!wxGetApp().m_readingSingleStreamDump, "the single-stream flag was left on");
        FUZZ_CHECK(ok == (refusedAt == kSingleStreamEntryCount),
                   "the parse's result is not whether every entry read");
        FUZZ_CHECK(m_bank.IsLoaded() == ok, "the bank's loaded mark is not the parse's result");
        for (int i = 0; i < kSingleStreamEntryCount; ++i) {
            const CSysExStream now = m_bank.GetEntry(i)->WriteSysEx();
            const CSysExStream& want = i < refusedAt ? expected[i] : m_images[i];
            FUZZ_CHECK(now == want, "entry " + std::to_string(i) +
                                        (i < refusedAt ? " does not hold what it read: "
                                                       : " was not read but changed: ") +
                                        DescribeDifference(want, now));
        }
        for (int i = 0; i < refusedAt; ++i) {
            int at = 0;
            FUZZ_CHECK(m_bank.GetEntry(i)->ReadSysEx(m_images[i], at),
                       "an entry refused its own image");
        }
        ExpectNoFuzzMessages("ParseDumpStream");
    }

private:
    CFennBank m_bank;
    std::vector<CSysExStream> m_images;  // each entry's own image
    std::vector<CSysExStream> m_parts;   // the same in the single-stream form
    CSysExStream m_header;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CStreamUnderTest stream;
    stream.Check(data, size);
    return 0;
}
