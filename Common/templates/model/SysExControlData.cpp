/*
 * Converts a control's SysEx message between typed hexadecimal text and the unit's byte record.
 * ParseText checks the layout of the whole text, then fills the record and hands it to
 * CheckMessage for the limits on stored values. FormatText goes the other way, using the length
 * that GetMessageLength has bounded.
 */
#include "templates/model/SysExControlData.h"

#include <algorithm>

#include "templates/model/EditorAppInterface.h"

namespace {

// Accepts capitals only; ParseText converts its input to upper case first.
bool IsHexDigit(wxUniChar c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Valid only for characters IsHexDigit accepts: '7' gives 7, 'B' gives 66 - 65 + 10 = 11.
int HexValue(wxUniChar c) {
    const int code = static_cast<int>(c.GetValue());
    return code <= '9' ? code - '0' : code - 'A' + 10;
}

}  // namespace

// The size is fixed here from the application's limit, with a negative limit counting as 0, so the
// three leading bytes exist even at capacity 0.
CSysExControlData::CSysExControlData()
    : m_bytes(kMessage + std::max(0, GetEditorApp().GetMaxSysExLength()), 0) {
    m_bytes[kLength] = 1;
}

unsigned char CSysExControlData::GetByte(int offset) const {
    return (offset >= 0 && offset < GetRecordSize()) ? m_bytes[offset] : 0;
}

void CSysExControlData::SetByte(int offset, unsigned char value) {
    if (offset >= 0 && offset < GetRecordSize()) m_bytes[offset] = value;
}

// With capacity 10, a length byte of 0 gives 0 rather than -1, and 200 gives 10.
int CSysExControlData::GetMessageLength() const {
    return std::min(std::max(m_bytes[kLength] - 1, 0), GetCapacity());
}

bool CSysExControlData::ParseText(const wxString& input, wxString& message) {
    const wxString text = input.Upper();
    const size_t capacity = static_cast<size_t>(GetCapacity());
    const size_t length = text.length();
    // Three characters per byte leaves room for the blank that FormatText puts after the last one.
    if (length > 3 * capacity) {
        message = "Message is too long";
        return false;
    }
    if (length < 2) {
        message = "Message is too short";
        return false;
    }

    // Tokens are three characters wide: two hex digits or DV, then a blank or the end.
    std::vector<size_t> tokens;
    // This pass only reads, so text refused here leaves the record as it was.
    for (size_t pos = 0; pos < length; pos += 3) {
        const wxUniChar first = text[pos];
        const bool hasSecond = pos + 1 < length;
        const wxUniChar second = hasSecond ? text[pos + 1] : wxUniChar(' ');
        // A second blank between bytes lands where a digit is due: in "41  10" position 3 is
        // blank. "41 1" fails as well, its last digit having no partner.
        if (first == ' ' || (IsHexDigit(first) && (!hasSecond || second == ' '))) {
            message = "Message contains an incomplete byte (pad with zeros)";
            return false;
        }
        const bool isByte = IsHexDigit(first) && hasSecond && IsHexDigit(second);
        // D is itself a hex digit, but V is not, so DV can never be taken for a byte.
        const bool isValue = first == 'D' && second == 'V';
        if (!isByte && !isValue) {
            message = "Message contains non-hex characters (use 0-9, A-F)";
            return false;
        }
        if (pos + 2 < length && text[pos + 2] != ' ') {
            message = "Message is not properly space delimited";
            return false;
        }
        tokens.push_back(pos);
    }
    if (tokens.size() > capacity) {
        message = "Message is too long";
        return false;
    }

    // The record holds exactly the parsed message: no value position or bytes of an earlier one.
    std::fill(m_bytes.begin() + kMessage, m_bytes.end(), 0);
    m_bytes[kValuePosition] = 0;
    m_bytes[kLength] = static_cast<unsigned char>(tokens.size() + 1);
    bool hasValue = false;
    // "41 10 DV" stores length byte 4, value position 3 and 41 10 7F from offset 3 on.
    for (size_t j = 0; j < tokens.size(); ++j) {
        const wxUniChar hi = text[tokens[j]], lo = text[tokens[j] + 1];
        if (hi == 'D' && lo == 'V') {
            if (hasValue) {
                message = "Message contains more than one data position (DV)";
                return false;
            }
            hasValue = true;
            m_bytes[kValuePosition] = static_cast<unsigned char>(j + 1);
            m_bytes[kMessage + j] = 0x7F;
        } else if (IsHexDigit(hi) && IsHexDigit(lo)) {
            m_bytes[kMessage + j] = static_cast<unsigned char>(HexValue(hi) * 16 + HexValue(lo));
        } else {
            message = "Message is not formatted correctly";
            return false;
        }
    }
    // A pair such as 90 is valid hex and gets this far; the 7-bit limit is applied here.
    return CheckMessage(message);
}

bool CSysExControlData::CheckMessage(wxString& message) const {
    if (m_bytes[kLength] > GetCapacity() + 1) {
        message = "Message too long";
        return false;
    }
    if (m_bytes[kLength] < m_bytes[kValuePosition]) {
        message = "Value appears after message end (FO)";
        return false;
    }
    // Runs to the end of the record, not just of the message, so a high bit in the unused tail is
    // refused too.
    for (auto it = m_bytes.begin() + kMessage; it != m_bytes.end(); ++it) {
        if (*it & 0x80) {
            message = "Messsage contains a value greater than 127 (0x7F)";
            return false;
        }
    }
    message = "Messsage OK!";
    return true;
}

wxString CSysExControlData::FormatText() const {
    wxString text;
    const int length = GetMessageLength();
    for (int j = 0; j < length; ++j) {
        // The stored position counts from 1, so 0 matches no byte and the text then has no DV.
        if (j + 1 == m_bytes[kValuePosition])
            text += "DV ";
        else
            text += wxString::Format("%2.2X ", m_bytes[kMessage + j]);
    }
    return text;
}
