#include "midi/ReceivedTemplate.h"

#include <memory>

#include "files/FileBytes.h"
#include "files/StateFolder.h"
#include "templates/model/EditorAppInterface.h"
#include "templates/model/EditorTemplate.h"
#include "templates/products/ProductTemplates.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/sysex/SysExHeader.h"
#include "templates/sysex/SysExStream.h"

int g_SendErrorsHome = 1;

eDeviceType GetTemplateDeviceCode(const std::vector<unsigned char>& message) {
    CSysExHeader header;
    int pos = 0;
    // Only the maker's id is judged, not the header's validity: the Brisca Fenn's wire header is
    // six bytes long, yet its model byte sits at byte 5 all the same.
    if (message.size() < CSysExHeader::kSize) return eUnknownDevice;
    header.ReadSysEx(message, pos);
    if (!header.HasManufacturerID()) return eUnknownDevice;
    const eDeviceType type = header.GetDeviceType();
    if (type == eBrisca && message.size() == CHarmakTemplate::kImageSize) return eHarmak;
    return type;
}

wxString GetTemplateDeviceName(const std::vector<unsigned char>& message) {
    switch (GetTemplateDeviceCode(message)) {
        case eBrisca:
            return "Brisca";
        case eBriscaFenn:
            return "Brisca Fenn";
        case eBriscaDune:
            return "Brisca Dune";
        case eHarmak:
            return "Harmak";
        case eMordane:
            return "Mordane";
        case eUnknownDevice:
            break;
    }
    return "Unknown";
}

bool LoadReceivedTemplate(const std::vector<unsigned char>& message, CEditorTemplate* target,
                          bool& converted) {
    converted = true;
    if (!target) return false;
    IEditorApp& app = GetEditorApp();
    const eDeviceType kind = GetTemplateDeviceCode(message);
    if (kind == app.GetDeviceType()) {
        converted = false;
        int pos = 0;
        const bool read = target->ReadSysEx(message, pos);
        // A refused image leaves the target as it was, so these act on the empty template.
        CheckTemplateDataErrors(target);
        target->ValidateTemplate();
        return read;
    }
    std::unique_ptr<CEditorTemplate> sender = CreateProductTemplate(kind);
    if (!sender) return false;
    int pos = 0;
    if (!sender->ReadSysEx(message, pos)) return false;
    target->ConvertFrom(sender.get());
    target->ValidateTemplate();
    return true;
}

void CheckTemplateDataErrors(CEditorTemplate* target) {
    if (!target || !HasNonZeroByte(target->GetDifferenceMask())) return;
    IEditorApp& app = GetEditorApp();
    const wxString title = app.GetAppTitle();
    // Only into a folder of the user's own that nobody else may write to: a fixed path in a
    // shared folder could be turned into another user's link.
    const wxString folder = GetUserStateFolder(title);
    if (folder.empty()) return;
    const wxString path = folder + "/" + title + "SyxDiff" + ".bin";
    // A link in the dump's place is replaced, never written through.
    if (!WriteFileReplacing(path, target->GetDifferenceMask(), eLinkAtPath::kReplaceLink)) return;
    if (g_SendErrorsHome != 1) return;
    app.SendErrorReport(
        "This template contains settings which cannot be processed properly.\n\nThese settings "
        "will not be modified, so you can send this template back\nto your " +
            app.GetProductName() +
            " without corrupting it.\n\nTo avoid seeing this message again, uncheck \"Send "
            "template data errors to Corvenna\"\nin the preferences dialog.",
        path, "Data Error");
}
