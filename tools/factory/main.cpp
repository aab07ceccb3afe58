// harmak_factory: writes the Harmak edition's factory bank resource (FactorySettings.blk) that
// the bulk-dump dialog uploads. It is a placeholder, not the maker's factory content: the
// edition's 40 default templates, each addressed to its own memory, written by the same bank
// file writer the dialog saves with and read back before the tool reports success.
//
//   harmak_factory <output file>

#include <cstdio>
#include <memory>

#include "Harmak/HarmakApp.h"
#include "midi/BankFile.h"
#include "templates/model/BulkBank.h"
#include "templates/model/BulkEntry.h"
#include "midi/Sleep.h"

#include <wx/utils.h>

// The idle pause of the window code that the edition library carries; this tool never idles.
void SleepMilliseconds(int milliseconds) { wxMilliSleep(milliseconds); }

namespace {

// The Harmak answers and factories, without an event loop or a display: templates and banks
// need only the product questions.
class CFactoryApp : public CHarmakApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: harmak_factory <output file>\n");
        return 2;
    }
    CFactoryApp app;
    const wxString path = wxString::FromUTF8(argv[1]);
    std::unique_ptr<IBulkBank> bank(app.CreateTemplateBank());
    // A fresh bank holds the default entries, addressed to locations 0 to 39; only a complete
    // bank is a bank file.
    bank->SetLoaded(true);
    if (!SaveDumpFile(*bank, path, false)) {
        std::fprintf(stderr, "harmak_factory: cannot write %s\n", argv[1]);
        return 1;
    }
    std::unique_ptr<IBulkBank> check(app.CreateTemplateBank());
    if (!LoadBankFile(*check, path) || check->GetCount() != bank->GetCount()) {
        std::fprintf(stderr, "harmak_factory: %s does not read back as a bank\n", argv[1]);
        return 1;
    }
    for (int i = 0; i < bank->GetCount(); ++i) {
        if (check->GetEntryConst(i)->WriteSysEx() != bank->GetEntryConst(i)->WriteSysEx()) {
            std::fprintf(stderr, "harmak_factory: entry %d of %s reads back otherwise\n", i,
                         argv[1]);
            return 1;
        }
    }
    return 0;
}
