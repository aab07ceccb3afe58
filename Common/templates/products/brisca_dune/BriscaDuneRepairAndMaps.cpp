#include <algorithm>

#include "templates/model/EditorAppInterface.h"
#include "templates/products/brisca_dune/BriscaDuneTemplate.h"
#include "templates/names/NameMapping.h"

namespace {

// The map's page groups in the order they are written and read: the name written, the shorter
// name also accepted, and the first of the group's eight controls.
struct SPageGroup {
    const char* written;
    const char* other;
    int firstId;
};
const SPageGroup kPageGroups[] = {
    {"Page 1 Encoders", "Encoders1", 24}, {"Page 1 Pots", "Pots1", 0},
    {"Page 1 Sliders", "Sliders1", 48},   {"Page 2 Encoders", "Encoders2", 32},
    {"Page 2 Pots", "Pots2", 8},          {"Page 2 Sliders", "Sliders2", 56},
    {"Page 3 Encoders", "Encoders3", 40}, {"Page 3 Pots", "Pots3", 16},
    {"Page 3 Sliders", "Sliders3", 64},
};
enum { kControlsPerGroup = 8 };

const char* const kMapGroup = "Brisca Dune";
const char* const kListGroup = "Not used by Brisca Dune";
const char* const kListGroupOther = "Unmapped";

const char* const kFixNUMCMN = "Fixing broken template NUMCMN";
const char* const kFixPGCNSIZE = "Fixing broken template PGCNSIZE";
const char* const kFixRowSelectData =
    "This template has corrupted row select default data - fixing it.";
const char* const kFixAutoSnapshot = "Removing incorrect Auto Snapshot setting.";
const char* const kAskRowSelectSettings =
    "This template has non-default row select settings.\n\nWould you like to reset them to their "
    "default settings (Pots, Sliders)?";

// The imported list grows in whole blocks: at least the 128 entries that have ids, beyond that
// whole pages of eight.
size_t ImportedListSize(size_t parameters) {
    return parameters <= 127
               ? 128
               : (parameters + kControlsPerGroup - 1) / kControlsPerGroup * kControlsPerGroup;
}

void AppendBound(std::vector<CBaseControlState>& list, const CPluginData::Param& param) {
    CBaseControlState state;
    state.SetPluginParam(param);
    list.push_back(state);
}

}  // namespace

void CBriscaDuneTemplate::ValidateTemplate() {
    CEditorTemplate::ValidateTemplate();

    // The unit relies on these fixed values; a damaged file can carry others.
    IEditorApp& app = GetEditorApp();
    const CBriscaDuneLocals defaults;
    if (m_locals.m_NUMCMN != defaults.m_NUMCMN) {
        app.ShowMessage(kFixNUMCMN, wxOK);
        m_locals.m_NUMCMN = defaults.m_NUMCMN;
    }
    if (m_locals.m_PGCNSIZE != defaults.m_PGCNSIZE) {
        app.ShowMessage(kFixPGCNSIZE, wxOK);
        m_locals.m_PGCNSIZE = defaults.m_PGCNSIZE;
    }
    if (!std::equal(std::begin(m_locals.m_rowSelectData), std::end(m_locals.m_rowSelectData),
                    std::begin(defaults.m_rowSelectData))) {
        app.ShowMessage(kFixRowSelectData, wxOK);
        std::copy(std::begin(defaults.m_rowSelectData), std::end(defaults.m_rowSelectData),
                  std::begin(m_locals.m_rowSelectData));
    }
    if (m_locals.m_autoSnapshot) {
        app.ShowMessage(kFixAutoSnapshot, wxOK);
        m_locals.m_autoSnapshot = false;
    }
    // Other row-select settings may be the user's choice, so they are only offered.
    if (!std::equal(std::begin(m_locals.m_rowSelectSettings),
                    std::end(m_locals.m_rowSelectSettings),
                    std::begin(defaults.m_rowSelectSettings)) &&
        app.ShowMessage(kAskRowSelectSettings, wxYES_NO) == wxYES) {
        std::copy(std::begin(defaults.m_rowSelectSettings), std::end(defaults.m_rowSelectSettings),
                  std::begin(m_locals.m_rowSelectSettings));
    }
}

std::unique_ptr<CVSTXMLFile> CBriscaDuneTemplate::ExportVSTXML() {
    auto file = std::make_unique<CVSTXMLFile>();
    file->BeginGroup(kMapGroup);
    for (const SPageGroup& group : kPageGroups) {
        file->BeginGroup(group.written);
        // An unbound control gives an empty element, so every page group holds eight.
        for (int k = 0; k < kControlsPerGroup; ++k)
            file->AddParam(m_states[group.firstId + k].GetPluginParam());
        file->EndGroup();
    }
    file->EndGroup();
    file->BeginGroup(kListGroup);
    for (const CBaseControlState& state : m_importedControls)
        file->AddParam(state.GetPluginParam());
    file->EndGroup();
    return file;
}

bool CBriscaDuneTemplate::ImportVSTXML(CVSTXMLFile& file) {
    SetPluginMap(true);
    for (const SPageGroup& group : kPageGroups) {
        if (!file.SelectGroupElement(group.other) && !file.SelectGroupElement(group.written))
            return false;
        // Another count means the map was made for other hardware.
        if (file.CountParams() != kControlsPerGroup) return false;
        for (int k = 0; k < kControlsPerGroup; ++k)
            m_states[group.firstId + k].SetPluginParam(file.GetNextParam());
    }

    // Maps with the shorter names come from elsewhere and count as not saved here.
    const bool otherNames = file.SelectGroupElement(kListGroupOther);
    if (!otherNames && !file.SelectGroupElement(kListGroup)) return false;
    std::vector<CPluginData::Param> params;
    for (int n = file.CountParams(); n > 0; --n) params.push_back(file.GetNextParam());

    // Binds the entries this import appends, whatever the list held before.
    const size_t size = ImportedListSize(params.size());
    for (size_t k = 0; k < size; ++k) {
        m_importedControls.emplace_back();
        if (k < params.size()) m_importedControls.back().SetPluginParam(params[k]);
    }
    if (otherNames) SetSavedMark(false);
    return true;
}

void CBriscaDuneTemplate::BuildFromPluginData(const CPluginData& plugin) {
    m_locals.SetName(plugin.m_name);
    m_locals.SetMfrName(plugin.m_vendor);
    SetSavedMark(false);
    SetHasFile(false);
    if (!IsPluginMap()) {
        CEditorTemplate::BuildFromPluginData(plugin);
        return;
    }

    CMappingTable table;
    RegisterBriscaDuneMappings(table);
    // Alphabetical order makes numbered names ("Osc 1", "Osc 2", ...) take pages 1, 2, 3.
    std::vector<CPluginData::Param> params = plugin.m_params;
    std::stable_sort(params.begin(), params.end());
    for (const CPluginData::Param& param : params) {
        const int id = table.MapName(param.m_name);
        CBaseControlState* state = id == -1 ? nullptr : GetControlState(id);
        if (state && state->GetPluginParam().m_index == -1) state->SetPluginParam(param);
        // Placed or not, every parameter is offered in the imported list.
        AppendBound(m_importedControls, param);
    }
    const size_t size = ImportedListSize(params.size());
    for (size_t k = params.size(); k < size; ++k) m_importedControls.emplace_back();
}
