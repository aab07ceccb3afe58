// The editor's resource folder as the build fills it: exactly the files the editor loads, each
// found by the lookup as the code asks for it; the factory bank as 40 new templates at their
// locations; the help page well formed, self-contained and naming the menus as the editor does.

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestApp.h"
#include "files/FileBytes.h"
#include "midi/BankFile.h"
#include "shell/Resources.h"
#include "templates/products/harmak/HarmakBanks.h"

namespace {

const wxString kFolder = HARMAK_BUILD_RESOURCES;

struct SResource {
    const char* name;
    const char* type;
};

// Every resource the editor loads, by the name and type its code asks for.
const SResource kResources[] = {
    {"Common", "xrc"},       {"HarmakEditor", "xrc"},  {"Font", "png"},
    {"Background", "png"},   {"Keyboard", "png"},      {"zoneleft", "png"},
    {"zoneleftgrey", "png"}, {"zoneright", "png"},     {"zonerightgrey", "png"},
    {"LEDOn", "png"},        {"LEDBleed", "png"},      {"LEDOn2", "png"},
    {"LEDBleed2", "png"},    {"AmpModDivider", "png"}, {"LFOPane", "png"},
    {"FilterPane", "png"},   {"EnvVelPane", "png"},    {"ModPane", "png"},
    {"AmpModPane", "png"},   {"OscPane", "png"},       {"PWMPaneClosed", "png"},
    {"PWMPane", "png"},      {"PWMPane2", "png"},      {"PWMPane3", "png"},
    {"signatures", "png"},   {"help", "html"},         {"FactorySettings", "blk"},
};

std::set<std::string> FilesIn(const wxString& folder) {
    std::set<std::string> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.insert(name.ToStdString());
    return names;
}

std::vector<unsigned char> ReadAll(const wxString& path) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes, kMaxBankFileSize)) << path.ToStdString();
    return bytes;
}

TEST(HarmakResources, TheBuildFolderHoldsExactlyTheFilesTheEditorLoads) {
    std::set<std::string> expected;
    for (const SResource& r : kResources) expected.insert(std::string(r.name) + "." + r.type);
    ASSERT_EQ(expected.size(), 27u);
    EXPECT_EQ(FilesIn(kFolder), expected);
}

TEST(HarmakResources, TheLookupFindsEachByTheNameAndTypeTheCodeAsks) {
    CScopedEnv folder(kResourceFolderVariable, kFolder);
    for (const SResource& r : kResources) {
        SCOPED_TRACE(std::string(r.name) + "." + r.type);
        const wxString path = GetResourcePath(r.name, r.type);
        EXPECT_EQ(wxFileName(path).GetFullName(), wxString(r.name) + "." + r.type);
        EXPECT_TRUE(wxFileName::FileExists(path));
    }
    // The names keep their case: a lower-case name is tried only with an upper-case type.
    EXPECT_EQ(GetResourcePath("background", "png"), "");
}

TEST(HarmakResources, TheHandWrittenFilesAreCopiedUnchanged) {
    for (const char* file : {"Common.xrc", "HarmakEditor.xrc", "help.html"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ReadAll(kFolder + "/" + file),
                  ReadAll(wxString(HARMAK_SOURCE_RESOURCES) + "/" + file));
    }
}

// The factory bank is what the bank code makes for a new template bank: 40 templates of 8208
// bytes, the use-location byte set and each addressed to its own memory.
TEST(HarmakResources, TheFactoryBankIsFortyNewTemplatesAtTheirLocations) {
    const wxString path = kFolder + "/FactorySettings.blk";
    const std::vector<unsigned char> file = ReadAll(path);
    ASSERT_EQ(file.size(), 328320u);
    for (int entry = 0; entry < 40; ++entry) {
        SCOPED_TRACE(entry);
        const std::size_t at = static_cast<std::size_t>(entry) * 8208;
        EXPECT_EQ(file[at], 0xF0);
        EXPECT_EQ(file[at + 7], 1);       // addressed to a memory location
        EXPECT_EQ(file[at + 12], entry);  // its own
        EXPECT_EQ(file[at + 8207], 0xF7);
    }

    CHarmakTemplateBank read;
    ASSERT_TRUE(LoadBankFile(read, path));
    const CHarmakTemplateBank fresh;
    std::vector<unsigned char> images;
    for (int entry = 0; entry < fresh.GetCount(); ++entry) {
        SCOPED_TRACE(entry);
        const CSysExStream image = fresh.GetEntryConst(entry)->WriteSysEx();
        EXPECT_EQ(read.GetEntryConst(entry)->WriteSysEx(), image);
        images.insert(images.end(), image.begin(), image.end());
    }
    EXPECT_EQ(file, images);
}

// The help page: every element and attribute, and the texts below the body.
struct SPage {
    std::vector<const wxXmlNode*> elements;
    std::string text;
};

void Walk(const wxXmlNode* node, SPage& page) {
    for (; node; node = node->GetNext()) {
        if (node->GetType() == wxXML_ELEMENT_NODE) page.elements.push_back(node);
        if (node->GetType() == wxXML_TEXT_NODE) page.text += node->GetContent().ToStdString() + " ";
        Walk(node->GetChildren(), page);
    }
}

std::string Collapsed(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    return out;
}

TEST(HarmakResources, TheHelpPageParsesAndNamesTheMenusAsTheEditorDoes) {
    wxXmlDocument document;
    {
        wxLogNull quiet;
        ASSERT_TRUE(document.Load(kFolder + "/help.html"));
    }
    const wxXmlNode* root = document.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "html");
    SPage page;
    Walk(root->GetChildren(), page);
    const std::string text = Collapsed(page.text);

    // The menus of the menu bar and this edition's items, as labelled without their mnemonics.
    const char* const kMenus[] = {"File", "Edit", "View", "Device", "Template", "Help"};
    const char* const kItems[] = {"New",
                                  "Open...",
                                  "Close",
                                  "Save",
                                  "Save As...",
                                  "Import Controls from Template...",
                                  "Import Names from Plug-in...",
                                  "Recent files...",
                                  "Undo",
                                  "Redo",
                                  "Cut",
                                  "Copy",
                                  "Paste",
                                  "Delete",
                                  "Select All",
                                  "Get Info...",
                                  "Info",
                                  "Name",
                                  "MIDI channel",
                                  "Select MIDI input/output device...",
                                  "Listen for template dump",
                                  "Upload template",
                                  "Bulk dumps...",
                                  "Patch Librarian...",
                                  "Update OS...",
                                  "Edit Settings...",
                                  "Audio + FX Settings...",
                                  "Enable Keyboard Zones",
                                  "Edit Keyboard Zone",
                                  "View help...",
                                  "Visit the Corvenna website...",
                                  "Online support...",
                                  "About...",
                                  "Preferences..."};
    // The menu table names each menu in a cell of its own.
    std::set<std::string> cells;
    for (const wxXmlNode* element : page.elements) {
        if (element->GetName() != "td" && element->GetName() != "th") continue;
        SPage cell;
        Walk(element->GetChildren(), cell);
        cells.insert(Collapsed(cell.text));
    }
    for (const char* menu : kMenus) {
        SCOPED_TRACE(menu);
        EXPECT_TRUE(cells.count(std::string(menu) + " ")) << "no menu cell";
    }
    for (const char* item : kItems) {
        SCOPED_TRACE(item);
        EXPECT_NE(text.find(item), std::string::npos);
    }
    // What this edition does not offer is not described.
    for (const char* absent : {"Export to SysEx", "MIDI Groups"}) {
        SCOPED_TRACE(absent);
        EXPECT_EQ(text.find(absent), std::string::npos);
    }

    // Self-contained: no scripts, no linked styles or images, links only within the page, and
    // every anchor a link names is there.
    std::set<std::string> ids;
    for (const wxXmlNode* element : page.elements)
        ids.insert(element->GetAttribute("id").ToStdString());
    for (const wxXmlNode* element : page.elements) {
        SCOPED_TRACE(element->GetName().ToStdString());
        for (const char* forbidden : {"script", "link", "img", "iframe", "object", "embed"})
            EXPECT_NE(element->GetName(), forbidden);
        EXPECT_FALSE(element->HasAttribute("src"));
        if (element->HasAttribute("href")) {
            const std::string href = element->GetAttribute("href").ToStdString();
            ASSERT_FALSE(href.empty());
            EXPECT_EQ(href[0], '#') << href;
            EXPECT_TRUE(ids.count(href.substr(1))) << href;
        }
        if (element->GetName() == "style") {
            SPage style;
            Walk(element->GetChildren(), style);
            EXPECT_EQ(style.text.find("url("), std::string::npos);
            EXPECT_EQ(style.text.find("@import"), std::string::npos);
        }
    }
    // Where the editor keeps the user's files.
    for (const char* place :
         {"~/.Harmak Editor", "${XDG_STATE_HOME:-~/.local/state}/Harmak Editor/CrashReporter/",
          "${XDG_STATE_HOME:-~/.local/state}/Harmak Editor/Harmak EditorSyxDiff.bin"}) {
        SCOPED_TRACE(place);
        EXPECT_NE(text.find(place), std::string::npos);
    }
}

}  // namespace
