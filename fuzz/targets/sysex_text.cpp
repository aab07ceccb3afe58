// CSysExControlData::ParseText of the text a user types on the SysEx page, and the record as a
// unit's control record carries it (FormatText, CheckMessage). Properties: a parse that succeeds
// says "Messsage OK!" and formats back to the upper-cased text (with its trailing blank); a
// failure says one of the page's reasons; a record of any bytes formats and checks without
// reading past its capacity.

#include <set>

#include "FuzzSupport.h"
#include "templates/model/SysExControlData.h"

namespace {

const std::set<wxString>& Reasons() {
    static const std::set<wxString> reasons = {
        "Message is too long",
        "Message is too short",
        "Message contains an incomplete byte (pad with zeros)",
        "Message is not properly space delimited",
        "Message contains non-hex characters (use 0-9, A-F)",
        "Message contains more than one data position (DV)",
        "Message is not formatted correctly",
        "Message too long",
        "Value appears after message end (FO)",
        "Messsage contains a value greater than 127 (0x7F)",
    };
    return reasons;
}

void CheckParse(const wxString& text) {
    CSysExControlData record;
    wxString message;
    if (!record.ParseText(text, message)) {
        FUZZ_CHECK(Reasons().count(message) == 1, "unknown reason: " + message.ToStdString());
        record.FormatText();  // a partly parsed record is still safe to show
        return;
    }
    FUZZ_CHECK(message == "Messsage OK!", "success with the reason " + message.ToStdString());
    wxString expected = text.Upper();
    if (!expected.EndsWith(" ")) expected += " ";
    const wxString formatted = record.FormatText();
    FUZZ_CHECK(formatted == expected, "parsed \"" + text.ToStdString() + "\" formats as \"" +
                                          formatted.ToStdString() + "\"");
    CSysExControlData again;
    FUZZ_CHECK(again.ParseText(formatted, message) && again == record,
               "the formatted text parses to another record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* chars = reinterpret_cast<const char*>(data);
    CheckParse(wxString(chars, wxConvISO8859_1, size));
    const wxString utf8 = wxString::FromUTF8(chars, size);
    if (!utf8.empty()) CheckParse(utf8);

    // The record bytes as a file or a unit gives them.
    CSysExControlData record;
    for (int i = 0; i < record.GetRecordSize() && static_cast<size_t>(i) < size; ++i)
        record.SetByte(i, data[i]);
    const int length = record.GetMessageLength();
    FUZZ_CHECK(length >= 0 && length <= record.GetCapacity(), "message length out of the record");
    const wxString text = record.FormatText();
    FUZZ_CHECK(text.length() == 3 * static_cast<size_t>(length), "formatted width is not 3 a byte");
    wxString message;
    if (record.CheckMessage(message))
        FUZZ_CHECK(message == "Messsage OK!", "a good record with " + message.ToStdString());
    else
        FUZZ_CHECK(Reasons().count(message) == 1, "unknown reason: " + message.ToStdString());
    ExpectNoFuzzMessages("CSysExControlData");
    return 0;
}
