/*
 * Moves a template between its model and its SysEx image, runs its undo history and fills its
 * controls from another template or from plug-in parameters. Reading keeps the received bytes
 * beside the image the model builds straight afterwards; writing compares a fresh build with that
 * baseline, so bits that no edit touched return as received. Edits arrive as commands that the
 * template owns, with m_currentIndex on the last one done and -1 when there is none. Conversion
 * gathers states in m_importedControls and then lays that list onto the primary controls in id
 * order, while plug-in parameters are listed and bound in a single pass.
 */
#include "templates/model/EditorTemplate.h"

#include "templates/model/EditorAppInterface.h"
#include "templates/names/AutoCompleteWords.h"
#include "templates/sysex/FileNames.h"
#include "templates/model/KeyboardZone.h"
#include "templates/model/PlacedControl.h"
#include "templates/model/TemplateLocals.h"

namespace {
const char* const kNoCommand = "No command";
const char* const kWillNotWork =
    "This template contains controls which will not work with this hardware.\n\nThese controls "
    "will not be loaded.";
const char* const kClamped =
    "This template contained controls with settings outside their range.  These settings have "
    "been clamped inside the range of the control.";
// The two placeholders take the unmapped count first and the total second.
const char* const kTooManyParameters =
    "Too many parameters - %d were not mapped out of a total of %d.\n\nYou can map the other "
    "parameters by right-clicking on a control and choosing \"Imported Controls\".  The menu "
    "shows all the parameters from the plugin - those which have been assigned to the template "
    "have a check mark next to them.";
}  // namespace

// The axis changes the wording of modes 1 and 3; a mode outside 0 to 3 gives the "!!!!" marker
// instead of failing.
wxString SpringModeName(int mode, bool horizontal) {
    switch (mode) {
        case 0:
            return "No Spring / Hold";
        case 1:
            return horizontal ? "Spring Left" : "Spring Down";
        case 2:
            return "Spring Centre";
        case 3:
            return horizontal ? "Spring Right" : "Spring Up";
        default:
            return "!!!!";
    }
}

CEditorTemplate::~CEditorTemplate() { ClearHistory(); }

// ---- image ----------------------------------------------------------------------------------

bool CEditorTemplate::ReadSysEx(const std::vector<unsigned char>& data, int& pos) {
    const int start = pos;
    // A failed parse returns before the three buffers are cleared, so they still describe the last
    // image that was read.
    if (!ParseImage(data, pos)) return false;
    m_receivedImage.Clear();
    m_differenceMask.Clear();
    m_builtAtRead.Clear();
    // This build must come before any edit: it is the baseline that WriteSysEx compares with to
    // tell edited bits from bits the model merely stores differently.
    CSysExStream built = BuildImage();
    // The mask covers only what the parse consumed, and only when the model rebuilds an image
    // of that very length; otherwise writing simply uses the built image.
    if (start < 0 || pos < start || static_cast<size_t>(pos) > data.size() ||
        static_cast<size_t>(pos - start) != built.size())
        return true;
    m_receivedImage.assign(data.begin() + start, data.begin() + pos);
    m_builtAtRead = built;
    for (size_t i = 0; i < built.size(); ++i)
        m_differenceMask.push_back(m_receivedImage[i] ^ built[i]);
    return true;
}

namespace {

// The offset is compared with the size before the subtraction, which is unsigned and would
// otherwise wrap. In an image of 10 bytes, a field of 2 at offset 8 fits and one of 3 does not.
bool InImage(const SImageField& field, size_t size) {
    return field.offset >= 0 && field.size > 0 && static_cast<size_t>(field.offset) <= size &&
           size - static_cast<size_t>(field.offset) >= static_cast<size_t>(field.size);
}

}  // namespace

CSysExStream CEditorTemplate::WriteSysEx() const {
    CSysExStream built = BuildImage();
    const size_t n = built.size();
    // The sizes differ when no image was retained or when the model now builds another length;
    // bytes can then not be matched by position, and the build is written as it is.
    if (m_receivedImage.size() != n || m_differenceMask.size() != n || m_builtAtRead.size() != n)
        return built;
    // The bits to take from the build: every bit built otherwise than at read time...
    std::vector<unsigned char> fromBuild(n);
    // For example, a byte received as 0x35 and built as 0x05 at read time, now built as 0x06,
    // gives the bits 0x03. The merge below yields 0x34 | 0x02 = 0x36: the edit arrives and the
    // 0x30 the model did not rebuild survives.
    for (size_t i = 0; i < n; ++i) fromBuild[i] = built[i] ^ m_builtAtRead[i];
    // ...and all of a value field once any of its bits is among them: the bits of a type stored
    // as 7 (read as 6) and set to NRPN (2) would otherwise merge into RPN (3).
    const std::vector<SImageField> fields = GetWholeFields();
    // Each pass handles one group: a field with withNext set pulls in its successor, so flags
    // true, true, false make one group of three. The bound on last ends the group at the table's
    // end even if the final field has the flag set.
    for (size_t first = 0; first < fields.size();) {
        size_t last = first;
        while (fields[last].withNext && last + 1 < fields.size()) ++last;
        bool edited = false;
        for (size_t k = first; k <= last && !edited; ++k) {
            const SImageField& part = fields[k];
            if (!InImage(part, n)) continue;
            for (int i = part.offset; i < part.offset + part.size; ++i)
                if ((built[i] ^ m_builtAtRead[i]) & part.mask) edited = true;
        }
        // One edited part marks the masks of the whole group, so a value split over several bytes
        // is never half old and half new. In the case above, 6 to 2 alone marks bit 4 and the
        // received 7 would become 3; with a mask of 7 the result is 2.
        if (edited)
            for (size_t k = first; k <= last; ++k) {
                const SImageField& part = fields[k];
                if (!InImage(part, n)) continue;
                for (int i = part.offset; i < part.offset + part.size; ++i)
                    fromBuild[i] |= part.mask;
            }
        first = last + 1;
    }
    CSysExStream out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // The F0 and F7 that frame the message are always the model's, and only data bytes come
        // back from the received image, so a damaged image never yields a broken message. A
        // single-stream entry has no frame: its first and last bytes are data like the rest.
        const unsigned char received = m_receivedImage[i];
        if (built[i] >= 0x80 || received >= 0x80)
            out.AddByte(built[i]);
        else
            out.AddByte(
                static_cast<unsigned char>((received & ~fromBuild[i]) | (built[i] & fromBuild[i])));
    }
    return out;
}

void CEditorTemplate::SetLocation(int location) { GetTemplateHeader().SetLocation(location); }

void CEditorTemplate::SetUseLocation(bool use) { GetTemplateHeader().SetUseLocation(use); }

// A plug-in map takes precedence over a known file and keeps its name if that contains ".vstxml"
// anywhere. Without a file the template's name is used, with characters unfit for a file name
// replaced.
wxString CEditorTemplate::GetDefaultFileName() const {
    if (m_isPluginMap) return m_fileName.Contains(".vstxml") ? m_fileName : m_fileName + ".vstxml";
    if (m_hasFile && !m_fileName.empty()) return m_fileName;
    return ReplaceNonFileNameChars(GetName()) + ".syx";
}

// Steps through the ids as a ring: with a highest id of 10, forward from 10 gives 0 and back from
// 0 gives 10. Ids that are not primary are not skipped.
int CEditorTemplate::GetNextControlIndex(int id, bool forward) {
    const int highest = GetMaxControlIndex();
    if (forward) return id < highest ? id + 1 : 0;
    return id > 0 ? id - 1 : highest;
}

namespace {

// Copies between templates go through the normal form even in the middle of a single-stream
// dump; the flag is the dump's again afterwards.
class CNormalForm {
public:
    CNormalForm() : m_app(GetEditorApp()), m_was(m_app.m_readingSingleStreamDump) {
        m_app.m_readingSingleStreamDump = false;
    }
    // Restoring in the destructor covers every way out of the scope, including the return in
    // WriteNormalSysEx.
    ~CNormalForm() { m_app.m_readingSingleStreamDump = m_was; }
    CNormalForm(const CNormalForm&) = delete;
    CNormalForm& operator=(const CNormalForm&) = delete;

private:
    // Must stay declared before m_was: members are initialised in declaration order, and m_was is
    // read through this reference.
    IEditorApp& m_app;
    const bool m_was;
};

}  // namespace

void CEditorTemplate::Assign(const CEditorTemplate* other) {
    if (!other || other == this) return;
    AssignImage(other->WriteNormalSysEx());
}

void CEditorTemplate::AssignImage(const std::vector<unsigned char>& image) {
    {
        // The inner braces end the normal form as soon as the image is read, before the history is
        // dropped.
        CNormalForm normal;
        int pos = 0;
        ReadSysEx(image, pos);
    }
    // The commands belong to the content just replaced. This also sets m_currentIndex to -1, which
    // the saved index below then matches.
    ClearHistory();
    m_savedIndex = -1;
    m_savedMark = false;
    m_hasFile = false;
}

CSysExStream CEditorTemplate::WriteNormalSysEx() const {
    CNormalForm normal;
    return WriteSysEx();
}

// ---- undo history ---------------------------------------------------------------------------

void CEditorTemplate::ExecuteCommand(ICommand* command) {
    // Ownership passes to the template here; the command is deleted when a later edit discards it
    // or when the history is cleared.
    if (!command) return;
    command->Do();
    bool discarded = false;
    // Drops the commands that were undone. With five entries and the index at 2, entries 4 and 3
    // go. The cast keeps the comparison signed, since the index is -1 when nothing is done.
    while (static_cast<int>(m_history.size()) - 1 > m_currentIndex) {
        delete m_history.back();
        m_history.pop_back();
        discarded = true;
    }
    // The saved position was among the discarded entries: no index can reach it again.
    if (m_savedIndex > m_currentIndex) m_savedMark = false;
    // The new entry can take the very index that was saved: saved at 3 and undone to 2, the next
    // command lands on 3. The mark therefore has to be cleared before this.
    m_history.push_back(command);
    m_currentIndex = static_cast<int>(m_history.size()) - 1;
    // Without discarded entries the short circuit skips UpdateView altogether.
    if (discarded && !command->UpdateView(false)) GetEditorApp().MainFrameLink().HideSettingsPanel();
    UpdateUndoRedoState();
}

void CEditorTemplate::Undo() {
    if (!CanUndo()) return;
    ICommand* command = m_history[m_currentIndex];
    command->Undo();
    // The index moves before AfterStep, because the menu state is worked out from it.
    --m_currentIndex;
    AfterStep(command, true);
}

void CEditorTemplate::Redo() {
    if (!CanRedo()) return;
    // The index rests on the last command done, so the one to redo is the next entry; Undo steps
    // in the opposite order.
    ++m_currentIndex;
    ICommand* command = m_history[m_currentIndex];
    command->Do();
    AfterStep(command, false);
}

// UpdateView returning false means that the command has no panel to show, so the settings panel is
// hidden.
void CEditorTemplate::AfterStep(ICommand* command, bool undo) {
    IMainFrameLink& frame = GetEditorApp().MainFrameLink();
    if (!command->UpdateView(undo)) frame.HideSettingsPanel();
    UpdateUndoRedoState();
    frame.RequestRefresh();
}

wxString CEditorTemplate::GetUndoDescription() const {
    return CanUndo() ? m_history[m_currentIndex]->GetDescription() : wxString(kNoCommand);
}

wxString CEditorTemplate::GetRedoDescription() const {
    return CanRedo() ? m_history[m_currentIndex + 1]->GetDescription() : wxString(kNoCommand);
}

void CEditorTemplate::UpdateUndoRedoState() {
    IMainFrameLink& frame = GetEditorApp().MainFrameLink();
    frame.UpdateEditMenu(CanUndo(), CanRedo());
    frame.UpdateTitle();
    frame.UpdateTemplateMenu();
    frame.RequestRefresh();
}

// Leaves the saved index and mark alone; a caller that goes on using the template resets them
// itself, as AssignImage does.
void CEditorTemplate::ClearHistory() {
    while (!m_history.empty()) {
        delete m_history.back();
        m_history.pop_back();
    }
    m_currentIndex = -1;
}

// The saved index moves to the current position even when the mark is being cleared.
void CEditorTemplate::SetSavedMark(bool mark) {
    m_savedIndex = m_currentIndex;
    m_savedMark = mark;
}

// ---- controls -------------------------------------------------------------------------------

bool CEditorTemplate::ContainsControlState(const CBaseControlState& state) {
    for (int id = 0; id <= GetMaxControlIndex(); ++id) {
        if (!IsPrimaryControlIndex(id)) continue;
        const CBaseControlState* mine = GetControlState(id);
        // Equality ignores the parameter name and snapshot value among others, so a state
        // differing in just those counts as contained.
        if (mine && *mine == state) return true;
    }
    return false;
}

void CEditorTemplate::ShowTooManyParameters(int unmapped, int total) {
    GetEditorApp().ShowMessage(wxString::Format(kTooManyParameters, unmapped, total), wxOK);
}

void CEditorTemplate::ValidateTemplate() {
    bool changed = false;
    // The clamp stands left of the || so that it runs for each control; the other way round, the
    // first change would stop the rest from being clamped.
    for (int id = 0; id <= GetMaxControlIndex(); ++id)
        if (CBaseControlState* state = GetControlState(id))
            changed = state->ClampSnapshotValue() || changed;
    if (!changed) return;
    GetEditorApp().ShowMessage(kClamped, wxOK);
    // Clamping bypasses the undo history, so the index does not show the change and the mark has
    // to be cleared.
    SetSavedMark(false);
}

bool CEditorTemplate::ImportControls(CEditorTemplate* other) {
    IEditorApp& app = GetEditorApp();
    bool refused = false;
    for (int id = 0; id <= other->GetMaxControlIndex(); ++id) {
        const CBaseControlState* source = other->GetControlState(id);
        // The first id without a state ends the import, whereas a disabled or refused control is
        // just passed over.
        if (!source) break;
        if (source->GetType() == eTypeDisabled) continue;
        if (!app.IsImportableControlType(source->GetType())) {
            refused = true;
            continue;
        }
        CBaseControlState copy(*source);
        const wxString sourceName = source->GetName();
        // The full name is kept as the parameter name, because the control name below is
        // abbreviated to this product's maximum length.
        copy.SetParameterName(sourceName);
        const wxString shortName = app.m_abbreviator.Abbreviate(
            sourceName, app.GetMaxControlNameLength(), eAbbrevCamelCase);
        copy.SetName(shortName);
        AddAutoCompleteWords(sourceName);
        AddAutoCompleteWords(shortName);
        bool known = false;
        // The search covers states from earlier imports too. Of states that compare equal the
        // first stays, even if their parameter names differ.
        for (const CBaseControlState& imported : m_importedControls)
            if (imported == copy) {
                known = true;
                break;
            }
        if (!known) m_importedControls.push_back(copy);
    }
    // Reported once after the loop, however many controls were refused; disabled ones do not
    // count.
    if (refused) app.ShowMessage(kWillNotWork, wxOK);
    return true;
}

// Unlike ImportControls, this adds the states without looking for duplicates.
bool CEditorTemplate::AppendImportedParameters(CEditorTemplate* other) {
    // A copy first: the other template may be this one.
    const std::vector<CBaseControlState> theirs = other->m_importedControls;
    m_importedControls.insert(m_importedControls.end(), theirs.begin(), theirs.end());
    return true;
}

bool CEditorTemplate::ConvertFrom(CEditorTemplate* other) {
    IEditorApp& app = GetEditorApp();
    CTemplateLocalData* locals = GetLocalData();
    const CTemplateLocalData* theirs = other->GetLocalData();
    if (locals && theirs) {
        locals->SetName(theirs->GetName());
        locals->SetMfrName(theirs->GetMfrName());
    }
    if (app.HasKeyboardZones()) {
        SetZonesEnabled(other->GetZonesEnabled());
        for (int i = 0; i < 4; ++i) {
            CKeyboardZone* mine = GetKeyboardZone(i);
            const CKeyboardZone* zone = other->GetKeyboardZone(i);
            if (mine && zone) *mine = *zone;
        }
    }
    ImportControls(other);

    // Lay the imported states onto the controls in order; a state the control refuses is
    // offered to the next state's turn on the same control.
    const int highest = GetMaxControlIndex();
    int cursor = 0;
    // Walks the whole list, including states imported earlier. If control 0 refuses A and accepts
    // B, C is tried on the next primary control, and A stays available in the list.
    for (CBaseControlState& imported : m_importedControls) {
        while (cursor <= highest && (!IsPrimaryControlIndex(cursor) || !GetControlState(cursor)))
            ++cursor;
        if (cursor > highest) break;
        CBaseControlState* target = GetControlState(cursor);
        CPlacedControl placed(cursor, target);
        if (!app.CanAssignState(&placed, &imported)) continue;
        // The state takes the other product's settings, but whether it is a continuous control
        // is a fact of this product's id.
        const bool continuous = target->IsContinuous();
        *target = imported;
        target->SetContinuous(continuous);
        ++cursor;
    }
    return true;
}

void CEditorTemplate::BuildFromPluginData(const CPluginData& plugin) {
    if (CTemplateLocalData* locals = GetLocalData()) {
        locals->SetName(plugin.m_name);
        locals->SetMfrName(plugin.m_vendor);
    }
    m_savedIndex = m_currentIndex;
    m_savedMark = false;
    m_hasFile = false;

    const int highest = GetMaxControlIndex();
    const int total = static_cast<int>(plugin.m_params.size());
    int mapped = 0;
    int cursor = 0;
    for (const CPluginData::Param& param : plugin.m_params) {
        CBaseControlState imported;
        imported.SetPluginParam(param);
        // Every parameter is listed, mapped or not, which is why the loop continues rather than
        // stops once the controls run out.
        m_importedControls.push_back(imported);
        while (cursor <= highest && !IsPrimaryControlIndex(cursor)) ++cursor;
        if (cursor > highest) continue;
        if (CBaseControlState* state = GetControlState(cursor)) {
            state->SetPluginParam(param);
            ++mapped;
        }
        // The id is used up even if it has no state; that parameter then counts as unmapped.
        ++cursor;
    }
    // With 40 parameters and 32 mapped, the message reports 8 out of 40.
    if (mapped < total) ShowTooManyParameters(total - mapped, total);
}
