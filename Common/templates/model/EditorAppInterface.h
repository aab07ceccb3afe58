#pragma once

#include <wx/defs.h>
#include <wx/string.h>

#include <functional>

#include "templates/model/MainFrameLink.h"
#include "templates/names/StringAbbreviator.h"
#include "templates/sysex/EditorTypes.h"
#include "templates/sysex/Version.h"

class CEditorTemplate;
class IBulkBank;
class CPatch;
class COSUpdateImage;
class CPlacedControl;
class CBaseControlState;

// The application object as the template model and the MIDI layer see it: the product
// questions and factories that each edition answers, the one message box, the main-frame link,
// the abbreviation dictionary and the single-stream flag. The shell's CEditorApp derives from it
// and installs itself, so the model reaches the running edition without knowing of windows.
class IEditorApp {
public:
    // Replaces the modal message box: receives the text, the style (wxCENTRE added) and the
    // caption (empty for the application title) and returns the button pressed. Tests install
    // one to record messages and script answers.
    using MessageHook =
        std::function<int(const wxString& text, long style, const wxString& caption)>;
    // Offers the error report of a template data error. The shell's crash handler connects the
    // report dialog when it is installed; until then nothing is offered.
    using ErrorReportHook =
        std::function<void(const wxString& text, const wxString& file, const wxString& kind)>;

    virtual ~IEditorApp() = default;

    CStringAbbreviator m_abbreviator;
    bool m_readingSingleStreamDump = false;

    // Modal message box captioned with the application title, or with the caption given;
    // returns wxOK, wxYES, wxNO or wxCANCEL. The box counts as modal UI while it is open.
    int ShowMessage(const wxString& text, long style, const wxString& caption = wxString()) {
        CModalScope modal(*this);
        if (MessageHookSlot()) return MessageHookSlot()(text, style | wxCENTRE, caption);
        return ShowMessageBox(text, style | wxCENTRE, caption.empty() ? GetAppTitle() : caption);
    }

    // How many modal things (message boxes, dialogs, file choosers, pop-up menus) are open.
    // Idle passes run inside every modal loop; work that must not happen under a question (a
    // received dump replacing the current template) waits until the depth is 0 again.
    int GetModalDepth() const { return m_modalDepth; }
    // Raises the modal depth while it lives: every modal loop the program starts runs inside one.
    class CModalScope {
    public:
        explicit CModalScope(IEditorApp& app) : m_app(app) { ++m_app.m_modalDepth; }
        ~CModalScope() { --m_app.m_modalDepth; }
        CModalScope(const CModalScope&) = delete;
        CModalScope& operator=(const CModalScope&) = delete;

    private:
        IEditorApp& m_app;
    };
    static void SetMessageHook(MessageHook hook) { MessageHookSlot() = std::move(hook); }

    void SendErrorReport(const wxString& text, const wxString& file, const wxString& kind) {
        if (ErrorReportHookSlot()) ErrorReportHookSlot()(text, file, kind);
    }
    static void SetErrorReportHook(ErrorReportHook hook) {
        ErrorReportHookSlot() = std::move(hook);
    }

    // The main window as the template model sees it; a link that does nothing until the main
    // frame registers itself, so templates and commands work without a window.
    IMainFrameLink& MainFrameLink() {
        static IMainFrameLink none;
        return m_frameLink ? *m_frameLink : none;
    }
    void SetMainFrameLink(IMainFrameLink* link) { m_frameLink = link; }

    // Product questions, in the order every edition answers them.
    virtual wxString GetAppTitle() = 0;
    virtual wxString GetProductName() = 0;
    virtual wxString GetAboutText() = 0;
    virtual wxString GetOSUpdateInstructions() = 0;
    virtual int GetMaxControlNameLength() = 0;
    virtual int GetDisplayNameLength() = 0;
    virtual eDeviceType GetDeviceType() = 0;
    virtual int GetMaxSysExLength() = 0;
    virtual bool SupportsSysExControls() = 0;
    virtual bool HasSynthTemplateOption() = 0;
    virtual bool HasAudioFXSettings() = 0;
    virtual bool SupportsExpandingPages() = 0;
    virtual bool HasSecondMIDIPort() = 0;
    virtual bool HasSecondUSBPort() = 0;
    virtual bool UsesMIDIGroups() = 0;
    virtual bool HasAutoSnapshot() = 0;
    virtual bool HasManufacturerName() = 0;
    virtual bool HasKeyboard() = 0;
    virtual bool HasKeyboardZones() = 0;
    virtual bool HasAftertouchSetting() = 0;
    virtual bool HasTemplatePotPickup() = 0;
    virtual bool HasPatchLibrarian() = 0;
    virtual bool HasSynthControlOptions() = 0;
    virtual bool HasBulkDumps() = 0;
    virtual bool ChecksOSVersion() = 0;
    virtual bool HasGroupPages() = 0;
    virtual bool HasPadAxisTypes() = 0;
    virtual bool HasRightUpSpringMode() = 0;
    virtual bool HasOSUpdate() = 0;
    virtual bool AllowsMMCControlNames() = 0;
    virtual bool HasOnOffDisplayFormat() = 0;
    virtual bool HasViewMenu() = 0;
    virtual bool SupportsPluginMaps() = 0;
    virtual CVersion GetMinimumOSVersion() = 0;
    virtual CEditorTemplate* CreateTemplate() = 0;
    virtual IBulkBank* CreateTemplateBank() = 0;
    virtual CPatch* CreatePatch() = 0;
    virtual IBulkBank* CreatePatchBank() = 0;
    virtual COSUpdateImage* CreateOSUpdateImage() = 0;
    virtual bool IsBulkDumpSingleStream() = 0;
    virtual bool SupportsPitchBend(int controlId) = 0;
    virtual bool SupportsAftertouch(int controlId) = 0;
    virtual bool Supports14BitValues(int controlId) = 0;
    virtual bool SupportsCatchup(int controlId) = 0;
    virtual bool SupportsSnapshotValue(int controlId) = 0;
    virtual bool IsJoystickAxis(int controlId) = 0;
    virtual bool IsTouchPadAxis(int controlId) = 0;
    virtual bool SupportsDrumNote(int controlId) = 0;
    virtual bool IsFixedControl(int controlId) = 0;
    virtual bool CanAssignState(CPlacedControl* target, CBaseControlState* state) = 0;
    virtual bool IsImportableControlType(int type) = 0;
    virtual bool IsContinuousControl(CPlacedControl* control) = 0;
    virtual bool IsButtonControl(CPlacedControl* control) = 0;
    virtual wxString GetDefaultMIDIDeviceName() = 0;
    virtual wxString GetResourceName() = 0;

protected:
    // The box itself, when no hook is installed: the shell shows a modal window.
    virtual int ShowMessageBox(const wxString& text, long style, const wxString& caption) = 0;

private:
    static MessageHook& MessageHookSlot() {
        static MessageHook hook;
        return hook;
    }
    static ErrorReportHook& ErrorReportHookSlot() {
        static ErrorReportHook hook;
        return hook;
    }

    IMainFrameLink* m_frameLink = nullptr;
    int m_modalDepth = 0;
};

// The running edition, installed by its application object; every call from the model and the
// MIDI layer goes through it.
IEditorApp& GetEditorApp();
void SetEditorApp(IEditorApp* app);
// Whether an application object is installed (tools that build data without one check first).
bool HasEditorApp();
