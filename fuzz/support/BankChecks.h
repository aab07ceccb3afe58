#pragma once

// The bank file loader (LoadBankFile, normal form) over a bank of any kind. The file is made of
// the input: its first byte says how many of the bank's own entry images open the file (so
// inputs reach entries deep in the bank), the rest follows as it is.
//
// Properties: the load succeeds exactly when every entry accepts the message the file holds
// for it (each message sought from just after the previous one); the bank is loaded exactly
// then; every entry read holds what a fresh entry makes of its message; the entry that refused
// and every entry after it are untouched (a sample of them, see IndicesToCheck).

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "midi/BankFile.h"
#include "templates/model/BulkBank.h"

// The bank's entries are its defaults, or read from the images `image` gives for each index
// (a bank of patches that were never read writes no valid messages).
template <class Bank, class Entry>
class CBankUnderTest {
public:
    using ImageMaker = std::function<std::vector<unsigned char>(int index)>;

    explicit CBankUnderTest(ImageMaker image = nullptr) : m_bank(new Bank) {
        for (int i = 0; i < m_bank->GetCount(); ++i) {
            if (image) {
                Entry entry;
                int at = 0;
                FUZZ_CHECK(entry.ReadSysEx(image(i), at), "a bank image was refused");
                m_bank->SetEntry(entry, i);
            }
            m_images.push_back(m_bank->GetEntry(i)->WriteSysEx());
        }
    }

    void Check(const uint8_t* data, size_t size) {
        if (size == 0) return;
        const int count = m_bank->GetCount();
        const int prefix = data[0] % (count + 1);
        std::vector<unsigned char> file;
        for (int i = 0; i < prefix; ++i)
            file.insert(file.end(), m_images[i].begin(), m_images[i].end());
        file.insert(file.end(), data + 1, data + size);

        // What each entry should make of the file: the prefix entries their own image, the
        // others what a fresh entry makes of the next message.
        std::vector<CSysExStream> expected;
        size_t pos = 0;
        int refusedAt = count;
        for (int i = 0; i < count; ++i) {
            CSysExStream message;
            message.ReadFromBytes(file, pos);
            if (i < prefix) {
                expected.push_back(m_images[i]);
                continue;
            }
            Entry fresh;
            int at = 0;
            if (message.empty() || !fresh.ReadSysEx(message, at)) {
                refusedAt = i;
                break;
            }
            expected.push_back(fresh.WriteSysEx());
        }

        m_bank->SetLoaded(true);
        const bool loaded = LoadBankFile(*m_bank, WriteFuzzFile(file.data(), file.size()));
        FUZZ_CHECK(loaded == (refusedAt == count),
                   "the load's result is not whether every entry read");
        FUZZ_CHECK(m_bank->IsLoaded() == loaded, "the bank's loaded mark is not the load's result");
        for (int i : IndicesToCheck(prefix, refusedAt, size)) {
            const CSysExStream now = m_bank->GetEntry(i)->WriteSysEx();
            const CSysExStream& want = i < refusedAt ? expected[i] : m_images[i];
            FUZZ_CHECK(now == want, "entry " + std::to_string(i) +
                                        (i < refusedAt ? " does not hold what it read: "
                                                       : " was not read but changed: ") +
                                        DescribeDifference(want, now));
        }
        // Back to the bank's own entries for the next input.
        for (int i = prefix; i < refusedAt; ++i) {
            int at = 0;
            FUZZ_CHECK(m_bank->GetEntry(i)->ReadSysEx(m_images[i], at),
                       "an entry refused its own image");
        }
        ExpectNoFuzzMessages("LoadBankFile");
    }

    const std::vector<CSysExStream>& Images() const { return m_images; }

private:
    // Every entry read from the input's own bytes, the first, middle and last of those that read
    // the bank's own images, the entry that refused, the one after it, the last one and one more
    // that moves with the input: writing every entry of a template bank for every input would
    // make the run too slow to find anything.
    std::vector<int> IndicesToCheck(int prefix, int refusedAt, size_t size) const {
        const int count = m_bank->GetCount();
        std::vector<int> indices;
        auto add = [&](int i) {
            if (i >= 0 && i < count &&
                std::find(indices.begin(), indices.end(), i) == indices.end())
                indices.push_back(i);
        };
        add(0);
        add(prefix / 2);
        add(prefix - 1);
        for (int i = prefix; i < refusedAt; ++i) add(i);
        add(refusedAt);
        add(refusedAt + 1);
        add(count - 1);
        add(static_cast<int>(size % count));
        return indices;
    }

    std::unique_ptr<Bank> m_bank;
    std::vector<CSysExStream> m_images;
};
