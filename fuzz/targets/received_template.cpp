// LoadReceivedTemplate of a whole SysEx message as the MIDI layer hands it over (or as a .syx
// file holds it), into an empty template of this edition (Harmak). Properties, for any input:
// - `converted` is false exactly for an image of this edition's product;
// - a refused message leaves the template as it was made, shows nothing and writes no dump;
// - an accepted image of this edition's product (a well-formed one of its size) is written back
//   as read, bits the model cannot rebuild included, but for what clamping settings into range
//   changed (the bits the model then builds otherwise, and the whole of each value field with
//   such a bit); what it writes reads back the same;
// - the data-error check dumps exactly the template's difference mask, and offers that dump as
//   a "Data Error" report, when and only when the mask has a set bit; a converted image gets no
//   check;
// - a converted image is written as a well-formed Harmak image that reads back the same;
// - the only boxes shown are the clamping notice (after any accepted image) and, before it, the
//   notice of controls this hardware cannot take (after a conversion).
// The dump goes into a state folder of this process's own, removed at exit; the report hook
// records and never mails.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "TemplateChecks.h"
#include "midi/ReceivedTemplate.h"
#include "templates/products/harmak/HarmakTemplate.h"

namespace {

const char* const kWillNotWork =
    "This template contains controls which will not work with this hardware.\n\nThese controls "
    "will not be loaded.";
const char* const kClamped =
    "This template contained controls with settings outside their range.  These settings have "
    "been clamped inside the range of the control.";

struct SReport {
    wxString text, file, kind;
};

std::string& StateHome() {
    static std::string path;
    return path;
}

// TMPDIR when it is set, else a memory file system when there is one: every data error writes
// and syncs its dump, which on a disk takes as long as the rest of the input.
std::string ScratchRoot() {
    const char* dir = std::getenv("TMPDIR");
    if (dir && *dir) return dir;
    if (access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return "/tmp";
}

void RemoveStateHome() {
    std::error_code ignored;
    if (!StateHome().empty()) std::filesystem::remove_all(StateHome(), ignored);
}

// The state folder, the report hook and the preference, set once for the whole run.
class CReceiving {
public:
    CReceiving() {
        StateHome() = ScratchRoot() + "/harmak-fuzz-state-" + std::to_string(getpid());
        RemoveStateHome();
        std::atexit(RemoveStateHome);
        setenv("XDG_STATE_HOME", StateHome().c_str(), 1);
        const wxString title = wxGetApp().GetAppTitle();
        m_dumpPath =
            StateHome() + "/" + title.ToStdString() + "/" + title.ToStdString() + "SyxDiff.bin";
        m_reportText =
            "This template contains settings which cannot be processed properly.\n\nThese "
            "settings will not be modified, so you can send this template back\nto your " +
            wxGetApp().GetProductName() +
            " without corrupting it.\n\nTo avoid seeing this message again, uncheck \"Send "
            "template data errors to Corvenna\"\nin the preferences dialog.";
        IEditorApp::SetErrorReportHook(
            [this](const wxString& text, const wxString& file, const wxString& kind) {
                m_reports.push_back({text, file, kind});
            });
        g_SendErrorsHome = 1;
        std::unique_ptr<CEditorTemplate> empty(wxGetApp().CreateTemplate());
        m_emptyImage = empty->WriteSysEx();
    }

    void Check(const std::vector<unsigned char>& message);

private:
    // The dump's bytes, or false when there is no dump.
    bool ReadDump(std::vector<unsigned char>& bytes) const {
        std::ifstream in(m_dumpPath, std::ios::binary);
        if (!in) return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }

    void ExpectNoDumpAndNoReport(const char* where) {
        std::vector<unsigned char> dump;
        FUZZ_CHECK(!ReadDump(dump), std::string(where) + " wrote a data-error dump");
        FUZZ_CHECK(m_reports.empty(), std::string(where) + " offered an error report");
    }

    // Of the messages shown, at most the first may be kWillNotWork (after a conversion), then
    // at most one kClamped; returns whether settings were clamped.
    static bool ExpectAllowedMessages(bool conversion) {
        const std::vector<std::string> shown = TakeFuzzMessages();
        size_t i = 0;
        if (conversion && i < shown.size() && shown[i] == kWillNotWork) ++i;
        const bool clamped = i < shown.size() && shown[i] == kClamped;
        if (clamped) ++i;
        FUZZ_CHECK(i == shown.size(), "LoadReceivedTemplate showed a message: " + shown[i]);
        return clamped;
    }

    // What the template writes, a well-formed image of this edition's size and product, reads
    // back into a new template and writes again the same.
    static void ExpectWrittenImageReadsBack(const CSysExStream& out) {
        FUZZ_CHECK(IsWellFormedImage(out, true), "the written image is malformed");
        FUZZ_CHECK(out.size() == static_cast<size_t>(CHarmakTemplate::kImageSize),
                   "the written image has " + std::to_string(out.size()) + " bytes");
        FUZZ_CHECK(GetTemplateDeviceCode(out) == eHarmak, "the written image is no Harmak's");
        std::unique_ptr<CEditorTemplate> again(wxGetApp().CreateTemplate());
        int pos = 0;
        FUZZ_CHECK(again->ReadSysEx(out, pos), "the written image is refused");
        const CSysExStream rewritten = again->WriteSysEx();
        FUZZ_CHECK(rewritten == out,
                   "the written image reads back otherwise: " + DescribeDifference(out, rewritten));
        TakeFuzzMessages();  // a read alone shows nothing; this one was not LoadReceivedTemplate
    }

    // The written image is the message, but for what clamping changed: the bits the model
    // builds otherwise than after a plain read of the message, and the whole of every value
    // field with such a bit.
    static void ExpectWrittenAsRead(const std::vector<unsigned char>& message,
                                    const CEditorTemplate& loaded, const CSysExStream& out,
                                    bool clamped) {
        std::vector<unsigned char> changed(out.size(), 0);
        if (clamped) {
            std::unique_ptr<CEditorTemplate> plain(wxGetApp().CreateTemplate());
            int pos = 0;
            FUZZ_CHECK(plain->ReadSysEx(message, pos), "a loaded image does not read");
            const CSysExStream read = plain->BuildImage(), validated = loaded.BuildImage();
            FUZZ_CHECK(read.size() == out.size() && validated.size() == out.size(),
                       "the model builds an image of another size");
            std::vector<unsigned char> edited(out.size());
            for (size_t i = 0; i < out.size(); ++i) edited[i] = read[i] ^ validated[i];
            changed = edited;
            const std::vector<SImageField> fields = loaded.GetWholeFields();
            for (size_t first = 0; first < fields.size();) {
                size_t last = first;
                while (fields[last].withNext && last + 1 < fields.size()) ++last;
                bool any = false;
                for (size_t k = first; k <= last; ++k)
                    for (int i = fields[k].offset; i < fields[k].offset + fields[k].size; ++i)
                        if (static_cast<size_t>(i) < out.size() && (edited[i] & fields[k].mask))
                            any = true;
                for (size_t k = first; k <= last && any; ++k)
                    for (int i = fields[k].offset; i < fields[k].offset + fields[k].size; ++i)
                        if (static_cast<size_t>(i) < out.size()) changed[i] |= fields[k].mask;
                first = last + 1;
            }
        }
        for (size_t i = 0; i < out.size(); ++i)
            FUZZ_CHECK(((out[i] ^ message[i]) & ~changed[i]) == 0,
                       std::string("an accepted image is not written back as read") +
                           (clamped ? " beyond what clamping changed" : "") + ": " +
                           DescribeDifference(message, std::vector<unsigned char>(out)) +
                           ", at byte " + std::to_string(i));
    }

    std::string m_dumpPath;
    wxString m_reportText;
    std::vector<SReport> m_reports;
    CSysExStream m_emptyImage;
};

void CReceiving::Check(const std::vector<unsigned char>& message) {
    std::remove(m_dumpPath.c_str());
    m_reports.clear();
    TakeFuzzMessages();

    std::unique_ptr<CEditorTemplate> target(wxGetApp().CreateTemplate());
    const bool own = GetTemplateDeviceCode(message) == wxGetApp().GetDeviceType();
    bool converted = own;  // the opposite of what it must become
    const bool accepted = LoadReceivedTemplate(message, target.get(), converted);
    FUZZ_CHECK(converted == !own, own ? "an own image counts as converted"
                                      : "another product's image counts as not converted");

    if (!accepted) {
        FUZZ_CHECK(TakeFuzzMessages().empty(), "a refused message showed a message");
        ExpectNoDumpAndNoReport("a refused message");
        const CSysExStream after = target->WriteSysEx();
        FUZZ_CHECK(after == m_emptyImage, "a refused message changed the template: " +
                                              DescribeDifference(m_emptyImage, after));
        FUZZ_CHECK(target->IsUnmodified() && target->GetImportedControls().empty(),
                   "a refused message changed the template");
        return;
    }

    const bool clamped = ExpectAllowedMessages(!own);
    const CSysExStream out = target->WriteSysEx();
    if (!own) {
        ExpectNoDumpAndNoReport("a converted image");
        ExpectWrittenImageReadsBack(out);
        return;
    }

    if (message.size() == out.size() && IsWellFormedImage(message, true))
        ExpectWrittenAsRead(message, *target, out, clamped);

    const CSysExStream& mask = target->GetDifferenceMask();
    std::vector<unsigned char> dump;
    const bool dumped = ReadDump(dump);
    if (!HasNonZeroByte(mask)) {
        ExpectNoDumpAndNoReport("an image the model rebuilds");
    } else {
        FUZZ_CHECK(dumped, "a data error wrote no dump");
        FUZZ_CHECK(dump == static_cast<const std::vector<unsigned char>&>(mask),
                   "the dump is not the difference mask: " + DescribeDifference(mask, dump));
        FUZZ_CHECK(m_reports.size() == 1,
                   "a data error offered " + std::to_string(m_reports.size()) + " reports");
        const SReport& report = m_reports.front();
        FUZZ_CHECK(report.kind == "Data Error" && report.file.ToStdString() == m_dumpPath &&
                       report.text == m_reportText,
                   "the data-error report is another: " + report.kind.ToStdString() + ", " +
                       report.file.ToStdString());
    }
    ExpectWrittenImageReadsBack(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CReceiving receiving;
    receiving.Check(std::vector<unsigned char>(data, data + size));
    FUZZ_CHECK(GetEditorApp().GetModalDepth() == 0, "a modal scope was left open");
    return 0;
}
