#pragma once

// What the journeys share: files as bytes, the file dialog answered from a script, gestures on
// the main window's canvas, the menus as the user finds an item in them, and the places of the
// Harmak image that the journeys check, as the format lays them out.

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/string.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "shell/Resources.h"
#include "templates/sysex/SysExStream.h"

namespace journeys {

using Bytes = std::vector<unsigned char>;

inline Bytes Of(const CSysExStream& stream) { return Bytes(stream.begin(), stream.end()); }

inline void WriteBytes(const wxString& path, const Bytes& bytes) {
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file dialogs answer with these paths in turn (then cancel), recording what each proposed.
// Installed while the object lives.
class CFileDialogScript {
public:
    CFileDialogScript() {
        SetFileDialogHook([this](const wxString& folder, const wxString& fileName, const wxString&,
                                 long, wxString& chosen) {
            m_proposed.push_back(folder.empty() ? fileName : folder + "/" + fileName);
            if (m_choices.empty()) return static_cast<int>(wxID_CANCEL);
            chosen = m_choices.front();
            m_choices.erase(m_choices.begin());
            return static_cast<int>(wxID_OK);
        });
    }
    ~CFileDialogScript() { SetFileDialogHook(nullptr); }
    CFileDialogScript(const CFileDialogScript&) = delete;
    CFileDialogScript& operator=(const CFileDialogScript&) = delete;

    void Choose(const wxString& path) { m_choices.push_back(path); }
    const std::vector<wxString>& Proposed() const { return m_proposed; }

private:
    std::vector<wxString> m_choices;
    std::vector<wxString> m_proposed;
};

// A click on the canvas as GTK delivers it: the pointer there, down, up.
inline void ClickOnCanvas(wxWindow& canvas, const wxPoint& at, int modifiers = 0) {
    SendMouse(canvas, wxEVT_MOTION, at, modifiers);
    SendMouse(canvas, wxEVT_LEFT_DOWN, at, modifiers);
    SendMouse(canvas, wxEVT_LEFT_UP, at, modifiers);
}

// A double click as GTK delivers it: down, up, double click, up.
inline void DoubleClickOnCanvas(wxWindow& canvas, const wxPoint& at) {
    ClickOnCanvas(canvas, at);
    SendMouse(canvas, wxEVT_LEFT_DCLICK, at);
    SendMouse(canvas, wxEVT_LEFT_UP, at);
}

// A press at from, the pointer moved in steps to to, released there; the modifiers are held
// throughout.
inline void DragOnCanvas(wxWindow& canvas, const wxPoint& from, const wxPoint& to,
                         int modifiers = 0, int steps = 4) {
    SendMouse(canvas, wxEVT_MOTION, from, modifiers);
    SendMouse(canvas, wxEVT_LEFT_DOWN, from, modifiers);
    for (int step = 1; step <= steps; ++step)
        SendMouse(canvas, wxEVT_MOTION, from + (to - from) * step / steps, modifiers);
    SendMouse(canvas, wxEVT_LEFT_UP, to, modifiers);
}

// The id of the first enabled item of the menu (as ReadMenus names it, "File/Recent files"
// for a submenu) whose label holds the text; -1 with a test failure when there is none.
inline int FindMenuItem(wxFrame& frame, const std::string& menu, const wxString& text) {
    for (const SMenuItem& item : ReadMenus(frame))
        if (item.menu == menu && item.enabled &&
            wxString::FromUTF8(item.label).find(text) != wxString::npos)
            return item.id;
    ADD_FAILURE() << "no enabled item holding \"" << text << "\" in the menu " << menu;
    return -1;
}

// ---- The Harmak image, as the format lays it out ----

constexpr size_t kHarmakImageSize = 8208;
// Header byte 7: 0 for the edit buffer, set when the unit dumps a memory.
constexpr size_t kHarmakAddressByte = 7;
// The locals record; its first 16 bytes are the template name, blank-padded.
constexpr size_t kHarmakLocalsAt = 13;
constexpr size_t kHarmakOpaqueByte = 197;
// Bit 0: keyboard zones enabled; the other bits are not kept by the model.
constexpr size_t kHarmakZonesByte = 198;
constexpr size_t kHarmakZonesAt = 199;     // four records of 10 bytes; bytes 6-9 not kept
constexpr size_t kHarmakReservedAt = 239;  // 166 bytes, not kept
constexpr size_t kHarmakTrailingAt = 8205;

// Control record n (of 150, in the panel's order, not by id) starts here; 52 bytes each.
constexpr size_t HarmakRecordAt(size_t record) { return 405 + 52 * record; }
constexpr size_t kHarmakRecordSize = 52;

// The place of a few controls' records, from the record order of the format: ids 83 ("Arp
// Tempo", right middle encoder), 84 ("F X Level", far right middle pot) and 85 ("F X
// Control", far right bottom pot) are records 130, 133 and 135.
constexpr size_t kRecordOf83 = 130;
constexpr size_t kRecordOf84 = 133;
constexpr size_t kRecordOf85 = 135;

// The bytes of one continuous-format control record. Offsets within the record: 0-15 the name
// (blank-padded), 16 type, 17 off, 18 on, 19 flags A (bit 4 USB, 5 MIDI port 1, 6 MIDI port 2),
// 20 flags B (bit 0 FlagB0, set for every type but NRPN and RPN; bit 2 set when FlagB2 is
// false), 21 format (bit 6 FormatFlag), 22 MSB, 23 LSB (the CC number), 24 channel - 1, 25
// snapshot, 26-46 the SysEx data, 47-51 zero.
struct SContinuousRecord {
    std::string name;
    unsigned char type = 0x00;
    unsigned char off = 0x00;
    unsigned char on = 0x7F;
    unsigned char flagsA = 0x30;
    unsigned char flagsB = 0x00;
    unsigned char format = 0x40;
    unsigned char msb = 0x00;
    unsigned char lsb = 0x00;
    unsigned char channelByte = 0x00;
    unsigned char snapshot = 0x00;

    Bytes Bytes52() const {
        Bytes record(kHarmakRecordSize, 0x00);
        for (size_t i = 0; i < 16; ++i)
            record[i] = i < name.size() ? static_cast<unsigned char>(name[i]) : 0x20;
        record[16] = type;
        record[17] = off;
        record[18] = on;
        record[19] = flagsA;
        record[20] = flagsB;
        record[21] = format;
        record[22] = msb;
        record[23] = lsb;
        record[24] = channelByte;
        record[25] = snapshot;
        // An empty user SysEx message: no header byte, length + 1 = 1.
        record[26] = 0x00;
        record[27] = 0x01;
        return record;
    }
};

// The record of a control in a new template: no name, disabled, 0 to 127, USB and MIDI port 1.
inline Bytes DefaultContinuousRecord() { return SContinuousRecord().Bytes52(); }

inline Bytes RecordIn(const Bytes& image, size_t record) {
    const size_t at = HarmakRecordAt(record);
    if (image.size() < at + kHarmakRecordSize) return Bytes();
    return Bytes(image.begin() + static_cast<long>(at),
                 image.begin() + static_cast<long>(at + kHarmakRecordSize));
}

inline void PutRecord(Bytes& image, size_t record, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(),
              image.begin() + static_cast<long>(HarmakRecordAt(record)));
}

// The first byte where two images differ, as text for a failure ("" when equal).
inline std::string FirstDifference(const Bytes& actual, const Bytes& expected) {
    if (actual.size() != expected.size())
        return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return "byte " + std::to_string(i) + ": " + std::to_string(actual[i]) + " instead of " +
                   std::to_string(expected[i]);
    return "";
}

}  // namespace journeys
