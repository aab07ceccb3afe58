#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

#include "plugins/PluginData.h"
#include "plugins/VSTXMLFile.h"
#include "templates/model/BulkEntry.h"
#include "templates/commands/Command.h"
#include "templates/model/ControlState.h"
#include "templates/sysex/ImageFields.h"
#include "templates/sysex/SysExStream.h"

class CKeyboardZone;
class CTemplateLocalData;
struct CTemplateGroupData;

// The names of the pad axis spring modes for the template settings.
wxString SpringModeName(int mode, bool horizontal);

// The template every product derives from: the undo history of every edit, the saved mark,
// the image it was last read from (so bits the model does not keep survive a read and write
// back), conversion from other products and building from a plug-in's parameters.
class CEditorTemplate : public IBulkEntry {
public:
    CEditorTemplate() = default;
    ~CEditorTemplate() override;
    // Products copy through the image (Assign); the history is never copied.
    CEditorTemplate(const CEditorTemplate&) = delete;
    CEditorTemplate& operator=(const CEditorTemplate&) = delete;

    // ISysExSerializable / IBulkEntry
    bool ReadSysEx(const std::vector<unsigned char>& data, int& pos) override;
    CSysExStream WriteSysEx() const override;
    void SetLocation(int location) override;
    void SetUseLocation(bool use) override;
    wxString GetDefaultFileName() const override;
    void SetFileName(const wxString& name) override { m_fileName = name; }

    virtual bool GetZonesEnabled() const = 0;
    virtual void SetZonesEnabled(bool enabled) = 0;
    // Zone i (0..3); none for a product without zones.
    virtual CKeyboardZone* GetKeyboardZone(int /*i*/) { return nullptr; }
    virtual void Refresh() {}
    virtual CTemplateLocalData* GetLocalData() = 0;
    // None when the product has no port groups.
    virtual CTemplateGroupData* GetGroupData() = 0;
    // The header that SetLocation and SetUseLocation write.
    virtual CSysExHeader& GetTemplateHeader() = 0;
    virtual void BuildFromPluginData(const CPluginData& plugin);
    virtual bool ConvertFrom(CEditorTemplate* other);
    virtual bool AppendImportedParameters(CEditorTemplate* other);
    virtual int GetMaxControlIndex() const = 0;
    // False for ids that are only further pages or aliases of another control.
    virtual bool IsPrimaryControlIndex(int /*id*/) const { return true; }
    virtual void ValidateTemplate();
    virtual bool HasMappedParameters() const { return false; }
    virtual std::unique_ptr<CVSTXMLFile> ExportVSTXML() { return std::make_unique<CVSTXMLFile>(); }
    // Reading moves the file's group and parameter cursors.
    virtual bool ImportVSTXML(CVSTXMLFile& /*file*/) { return false; }
    virtual CBaseControlState* GetControlState(int id) = 0;
    virtual int GetNextControlIndex(int id, bool forward);
    // Makes this template a copy of another of the same product, through its image, with an
    // empty history; the copy counts as modified and has no file.
    virtual void Assign(const CEditorTemplate* other);
    // The same from an image of this product in the normal form (with its header), so one
    // image can make many copies.
    void AssignImage(const std::vector<unsigned char>& image);
    // WriteSysEx in the normal form, whatever the single-stream flag says.
    CSysExStream WriteNormalSysEx() const;
    // The whole image; on failure the template is left as it was.
    virtual bool ParseImage(const std::vector<unsigned char>& data, int& pos) = 0;
    virtual CSysExStream BuildImage() const = 0;
    virtual bool ImportControls(CEditorTemplate* other);

    // The fields of the image that hold one value of several bits, each written whole from the
    // build once any of its bits was edited; every other bit is merged on its own (see
    // WriteSysEx). None by default: the whole image is then merged bit by bit.
    virtual std::vector<SImageField> GetWholeFields() const { return {}; }

    // Undo history.
    void ExecuteCommand(ICommand* command);
    void Undo();
    void Redo();
    bool CanUndo() const { return m_currentIndex >= 0; }
    bool CanRedo() const { return m_currentIndex < static_cast<int>(m_history.size()) - 1; }
    wxString GetUndoDescription() const;
    wxString GetRedoDescription() const;
    void UpdateUndoRedoState();
    void ClearHistory();
    void SetSavedMark(bool mark);
    bool IsUnmodified() const { return m_savedMark && m_savedIndex == m_currentIndex; }

    bool ContainsControlState(const CBaseControlState& state);
    void ShowTooManyParameters(int unmapped, int total);

    const wxString& GetFileName() const { return m_fileName; }
    bool IsPluginMap() const { return m_isPluginMap; }
    void SetPluginMap(bool map) { m_isPluginMap = map; }
    bool HasFile() const { return m_hasFile; }
    void SetHasFile(bool hasFile) { m_hasFile = hasFile; }
    std::vector<CBaseControlState>& GetImportedControls() { return m_importedControls; }
    const std::vector<CBaseControlState>& GetImportedControls() const { return m_importedControls; }
    // The image this template was last read from, and per byte the bits in which it differs
    // from what the model rebuilt; both empty when the template was not read or the image
    // could not be matched byte for byte.
    const CSysExStream& GetReceivedImage() const { return m_receivedImage; }
    const CSysExStream& GetDifferenceMask() const { return m_differenceMask; }

protected:
    wxString m_fileName;
    bool m_isPluginMap = false;
    std::vector<CBaseControlState> m_importedControls;
    std::vector<ICommand*> m_history;  // owned
    int m_currentIndex = -1;
    int m_savedIndex = -1;
    bool m_savedMark = true;
    bool m_hasFile = false;
    CSysExStream m_receivedImage;
    CSysExStream m_differenceMask;
    // What the model built right after the last read. On writing, a bit the model still builds
    // the same way was not edited and comes from the received image; an edited bit is written as
    // built, and so is all of a value field once any of its bits was edited, so an edit never
    // merges into a value neither the user nor the unit chose.
    CSysExStream m_builtAtRead;

private:
    void AfterStep(ICommand* command, bool undo);
};
