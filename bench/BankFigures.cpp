// Bank files and template images: what opening, saving and sending a bank costs next to the
// time the same bytes take over MIDI; and each product's template image as the editor reads it
// from a file or a unit (a new template, the image read, checked and validated) and writes it
// back, next to the time that image takes over MIDI once.

#include <memory>
#include <string>

#include "Bench.h"
#include "midi/BankFile.h"
#include "midi/ReceivedTemplate.h"
#include "templates/products/ProductTemplates.h"
#include "templates/products/harmak/HarmakBanks.h"
#include "templates/sysex/EditorTypes.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr size_t kTemplateBankBytes = 40 * CHarmakTemplate::kImageSize;
constexpr size_t kPatchBankBytes = 100 * CHarmakPatch::kSize;

// A template as a user leaves it: its own name, every control named and numbered.
CHarmakTemplate MadeTemplate(int k) {
    CHarmakTemplate t;
    t.SetName(wxString::Format("Bench %02d", k));
    for (int id = 0; id <= CHarmakTemplate::kMaxControlIndex; ++id) {
        CBaseControlState* state = t.GetControlState(id);
        if (!state) continue;
        state->SetName(wxString::Format("Ctl %d", id));
        state->SetMIDIControlMSBNum(static_cast<unsigned char>((id + k) % 128));
    }
    return t;
}

// A patch dump as a unit sends it: varied sound data, a name, addressed to its location.
Bytes PatchDump(int k) {
    Bytes dump(CHarmakPatch::kSize);
    for (size_t i = 4; i + 1 < dump.size(); ++i)
        dump[i] = static_cast<unsigned char>((k * 37 + i * 11) & 0x7F);
    dump[0] = 0xF0;
    dump[1] = kManufacturerId1;
    dump[2] = kManufacturerId2;
    dump[3] = kManufacturerId3;
    dump[CHarmakPatch::kUseLocation] = 1;
    dump[CHarmakPatch::kLocation] = static_cast<unsigned char>(k);
    const std::string name = "Patch " + std::to_string(k) + std::string(16, ' ');
    for (int i = 0; i < CHarmakPatch::kNameLength; ++i) dump[CHarmakPatch::kName + i] = name[i];
    dump.back() = 0xF7;
    return dump;
}

// A template of the product as a user leaves it: its own name, every control named.
CSysExStream ProductImage(eDeviceType type) {
    std::unique_ptr<CEditorTemplate> t = CreateProductTemplate(type);
    t->SetName("Bench Product");
    for (int id = 0; id <= t->GetMaxControlIndex(); ++id) {
        if (CBaseControlState* state = t->GetControlState(id))
            state->SetName(wxString::Format("Ctl %d", id));
    }
    return t->WriteSysEx();
}

struct SProduct {
    eDeviceType type;
    const char* name;
};
constexpr SProduct kProducts[] = {{eHarmak, "Harmak"},
                                  {eBrisca, "Brisca"},
                                  {eBriscaFenn, "Brisca Fenn"},
                                  {eMordane, "Mordane"},
                                  {eBriscaDune, "Brisca Dune"}};

// Each product's image read into a new template of its own product (for the Harmak, the
// editor's own reading of a file or a dump: the data-error check included), validated and
// written; and each other product's image opened as the editor opens it, converted into a new
// Harmak template, and that written.
std::vector<bench::SFigure> ImageFigures(const bench::SOptions& options) {
    std::vector<bench::SFigure> figures;
    for (const SProduct& product : kProducts) {
        const CSysExStream image = ProductImage(product.type);
        const auto work = [&] {
            std::unique_ptr<CEditorTemplate> t = CreateProductTemplate(product.type);
            bool read = false;
            if (product.type == eHarmak) {
                bool converted = true;
                read = LoadReceivedTemplate(image, t.get(), converted) && !converted;
            } else {
                int pos = 0;
                read = t->ReadSysEx(image, pos);
                t->ValidateTemplate();
            }
            if (!read) bench::Fail(std::string("the ") + product.name + " image was refused");
            if (t->WriteSysEx().size() != image.size())
                bench::Fail(std::string("the ") + product.name + " image changed size");
        };
        figures.push_back({std::string(product.name) + " image read + validate + write",
                           bench::TimeRepeated(options.runs, work), image.size()});
    }
    for (const SProduct& product : kProducts) {
        if (product.type == eHarmak) continue;
        const CSysExStream image = ProductImage(product.type);
        const auto work = [&] {
            CHarmakTemplate t;
            bool converted = false;
            if (!LoadReceivedTemplate(image, &t, converted) || !converted)
                bench::Fail(std::string("the ") + product.name + " image was not converted");
            if (t.WriteSysEx().size() != CHarmakTemplate::kImageSize)
                bench::Fail("the converted template has no Harmak image");
        };
        figures.push_back({std::string(product.name) + " image opened as a Harmak + write",
                           bench::TimeRepeated(options.runs, work), image.size()});
    }
    return figures;
}
const bench::SRegisterGroup kImages("template images", ImageFigures);

std::unique_ptr<CHarmakTemplateBank> FilledTemplateBank() {
    auto bank = std::make_unique<CHarmakTemplateBank>();
    for (int k = 0; k < bank->GetCount(); ++k) bank->SetEntry(MadeTemplate(k), k);
    return bank;
}

std::unique_ptr<CHarmakPatchBank> FilledPatchBank() {
    auto bank = std::make_unique<CHarmakPatchBank>();
    for (int k = 0; k < bank->GetCount(); ++k) {
        CHarmakPatch patch;
        int pos = 0;
        if (!patch.ReadSysEx(PatchDump(k), pos)) bench::Fail("a patch dump was refused");
        bank->SetEntry(patch, k);
    }
    return bank;
}

void Save(IBulkBank& bank, const std::string& path) {
    if (!SaveDumpFile(bank, path)) bench::Fail("cannot save " + path);
}

void Load(IBulkBank& bank, const std::string& path) {
    if (!LoadBankFile(bank, path)) bench::Fail("cannot load " + path);
}

// In a fresh process: how long a new bank takes to build, then to load the file.
std::vector<double> NewBankAndLoad(const std::vector<std::string>& args) {
    if (args.size() != 2) bench::Fail("bank-load: kind and path");
    const double start = bench::NowMs();
    std::unique_ptr<IBulkBank> bank;
    if (args[0] == "templates")
        bank = std::make_unique<CHarmakTemplateBank>();
    else
        bank = std::make_unique<CHarmakPatchBank>();
    const double built = bench::NowMs();
    Load(*bank, args[1]);
    return {built - start, bench::NowMs() - built};
}
const bench::SRegisterProbe kNewBankAndLoad("bank-load", NewBankAndLoad);

std::vector<bench::SFigure> FreshLoad(const bench::SOptions& options, const char* kind,
                                      const std::string& what, const std::string& path,
                                      size_t bytes) {
    const auto rows = bench::RunInFreshProcesses("bank-load", {kind, path}, options.runs);
    std::vector<double> both;
    for (const auto& row : rows) both.push_back(row.at(0) + row.at(1));
    return {{"new bank, " + what + " (fresh process)", bench::Column(rows, 0), 0},
            {"bank load, " + what + " (fresh process)", bench::Column(rows, 1), bytes},
            {"new bank and load, " + what + " (fresh)", both, bytes}};
}

std::vector<bench::SFigure> BankFigures(const bench::SOptions& options) {
    const std::string templatesPath = options.scratch + "/templates.blk";
    const std::string patchesPath = options.scratch + "/patches.syx";
    std::unique_ptr<CHarmakTemplateBank> templates = FilledTemplateBank();
    std::unique_ptr<CHarmakPatchBank> patches = FilledPatchBank();
    Save(*templates, templatesPath);
    Save(*patches, patchesPath);

    std::vector<bench::SFigure> figures =
        FreshLoad(options, "templates", "40 templates", templatesPath, kTemplateBankBytes);
    for (bench::SFigure& f :
         FreshLoad(options, "patches", "100 patches", patchesPath, kPatchBankBytes))
        figures.push_back(std::move(f));

    figures.push_back({"new bank, 40 templates (warm)",
                       bench::TimeRepeated(options.runs, [] { CHarmakTemplateBank bank; }), 0});
    CHarmakTemplateBank warm;
    figures.push_back({"bank load, 40 templates (warm)",
                       bench::TimeRepeated(options.runs, [&] { Load(warm, templatesPath); }),
                       kTemplateBankBytes});
    const std::string savedTemplates = options.scratch + "/saved.blk";
    const std::string savedPatches = options.scratch + "/saved.syx";
    figures.push_back({"bank save, 40 templates",
                       bench::TimeRepeated(options.runs, [&] { Save(*templates, savedTemplates); }),
                       kTemplateBankBytes});
    figures.push_back({"bank save, 100 patches",
                       bench::TimeRepeated(options.runs, [&] { Save(*patches, savedPatches); }),
                       kPatchBankBytes});

    CHarmakPatchBank warmPatches;
    figures.push_back({"bank load, 100 patches (warm)",
                       bench::TimeRepeated(options.runs, [&] { Load(warmPatches, patchesPath); }),
                       kPatchBankBytes});
    // A bank opened and saved again, as a user who renames one entry does.
    figures.push_back({"bank load + save, 40 templates",
                       bench::TimeRepeated(options.runs,
                                           [&] {
                                               Load(warm, templatesPath);
                                               Save(warm, savedTemplates);
                                           }),
                       kTemplateBankBytes});
    figures.push_back({"bank load + save, 100 patches",
                       bench::TimeRepeated(options.runs,
                                           [&] {
                                               Load(warmPatches, patchesPath);
                                               Save(warmPatches, savedPatches);
                                           }),
                       kPatchBankBytes});
    return figures;
}
const bench::SRegisterGroup kBanks("bank files", BankFigures);

}  // namespace
