/*
 * Checks patches of 270 bytes and templates of 8208 bytes, alone and inside banks of 100 and 40
 * entries. A patch keeps the dump it was read from, and writing lays the current address and name
 * over those bytes, so the tests compare whole images and not just single fields. The bank tests
 * run both kinds through the IBulkBank interface and follow one rule: an entry placed, moved,
 * cleared or reset is addressed to its own index. Operations that are refused must leave the
 * entries, the modified mark and any file offset as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../shell/TempFolder.h"
#include "BankFixtures.h"
#include "TestApp.h"
#include "templates/sysex/EditorTypes.h"
#include "templates/products/harmak/HarmakBanks.h"
#include "templates/products/harmak/HarmakPatch.h"
#include "templates/products/harmak/HarmakTemplate.h"
#include "templates/sysex/SysExStream.h"

namespace {

using namespace bank_fixtures;

std::string NameField(const CSysExStream& image) {
    return std::string(image.begin() + CHarmakPatch::kName,
                       image.begin() + CHarmakPatch::kName + CHarmakPatch::kNameLength);
}

// What a new entry of the bank's kind writes once addressed to location k.
Bytes DefaultEntryImage(const IBulkBank& bank, int k) {
    std::unique_ptr<IBulkEntry> fresh;
    if (dynamic_cast<const CHarmakTemplateBank*>(&bank))
        fresh = std::make_unique<CHarmakTemplate>();
    else
        fresh = std::make_unique<CHarmakPatch>();
    fresh->SetLocation(k);
    fresh->SetUseLocation(true);
    return Of(fresh->WriteSysEx());
}

}  // namespace

TEST(HarmakPatch, ReadsItsDumpAndWritesItBackByteForByte) {
    const Bytes dump = PatchDump(1, "Warm Pad", 1, 42);
    CHarmakPatch patch;
    int pos = 0;
    ASSERT_TRUE(patch.ReadSysEx(dump, pos));
    EXPECT_EQ(pos, 270);
    EXPECT_EQ(patch.GetName(), "Warm Pad        ");
    EXPECT_EQ(patch.GetLocation(), 42);
    EXPECT_TRUE(patch.GetUseLocation());
    EXPECT_EQ(patch.GetSysExSize(), 270);
    EXPECT_EQ(Of(patch.WriteSysEx()), dump);

    // The copy has to carry the stored dump as well as the name and address, or its sound bytes
    // would be lost on writing.
    CHarmakPatch copy(patch);
    EXPECT_EQ(Of(copy.WriteSysEx()), dump);
    EXPECT_EQ(copy.GetName(), patch.GetName());
}

// Found by fuzzing: a name field holding a NUL was written back blank-padded, so saving a bank
// changed patches that nobody renamed.
TEST(HarmakPatch, NameFieldWithANulIsWrittenBackAsStoredUntilRenamed) {
    Bytes dump = PatchDump(2, "AB");
    std::fill(dump.begin() + CHarmakPatch::kName + 2,
              dump.begin() + CHarmakPatch::kName + CHarmakPatch::kNameLength, 0x00);
    dump[CHarmakPatch::kName + 5] = 'x';  // after the NUL: not part of the name
    CHarmakPatch patch = ReadPatch(dump);
    EXPECT_EQ(patch.GetName(), "AB");
    EXPECT_EQ(Of(patch.WriteSysEx()), dump);

    // One added blank is enough to count as a rename. The field is then rebuilt from the new name
    // and padded to 16 characters, so the zeros and the stray x are gone.
    patch.SetName("AB ");
    EXPECT_EQ(NameField(patch.WriteSysEx()), "AB              ");
}

TEST(HarmakPatch, AddressAndNameAreLaidOverTheStoredBytes) {
    // Byte 7 other than 1 reads as "not addressed" and is written back as 0.
    CHarmakPatch patch = ReadPatch(PatchDump(2, "Lead", 2, 9));
    EXPECT_FALSE(patch.GetUseLocation());
    CSysExStream written = patch.WriteSysEx();
    EXPECT_EQ(written[CHarmakPatch::kUseLocation], 0);
    // The location survives even though the patch is not addressed: the flag and the number are
    // stored independently.
    EXPECT_EQ(written[CHarmakPatch::kLocation], 9);

    patch.SetName("Bass");
    patch.SetLocation(77);
    patch.SetUseLocation(true);
    written = patch.WriteSysEx();
    EXPECT_EQ(NameField(written), "Bass            ");
    EXPECT_EQ(written[CHarmakPatch::kUseLocation], 1);
    EXPECT_EQ(written[CHarmakPatch::kLocation], 77);
    // Everything else is the stored dump.
    Bytes expected = PatchDump(2, "Bass", 1, 77);
    EXPECT_EQ(Of(written), expected);

    // A name longer than the field is cut, so nothing after it moves.
    patch.SetName("A name far longer than sixteen");
    EXPECT_EQ(NameField(patch.WriteSysEx()), "A name far longe");
    EXPECT_EQ(patch.WriteSysEx().size(), 270u);
}

TEST(HarmakPatch, NeverReadPatchIsZerosWithAddressAndBlankName) {
    CHarmakPatch patch;
    patch.SetLocation(5);
    patch.SetUseLocation(true);
    CSysExStream written = patch.WriteSysEx();
    ASSERT_EQ(written.size(), 270u);
    // With no dump read there is nothing to supply the SysEx framing, so the image has the full
    // length but does not count as a valid message.
    EXPECT_FALSE(written.IsValid());
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        unsigned char expected = 0;
        if (i == CHarmakPatch::kUseLocation)
            expected = 1;
        else if (i == CHarmakPatch::kLocation)
            expected = 5;
        else if (i >= CHarmakPatch::kName && i < CHarmakPatch::kName + CHarmakPatch::kNameLength)
            expected = ' ';
        EXPECT_EQ(written[i], expected);
    }
    // The header is built apart from the image: its byte 5 is 0x02, while the image written above
    // holds zero at that offset.
    EXPECT_EQ(patch.GetSysExHeader().WriteSysEx()[5], 0x02);
}

TEST(HarmakPatch, ReadsFromPosWithTheBoundCountedFromPos) {
    const Bytes dump = PatchDump(3, "Strings", 1, 3);
    struct Case {
        const char* name;
        size_t junkBefore;  // bytes ahead of the dump
        int tail;           // bytes added after the dump (negative: cut from its end)
        int pos;
        bool accepted;
    };
    // Exactly 270 bytes must lie between the position and the end of the data. Five bytes of junk
    // make 275, and reading at 5 leaves 270, which is accepted; reading an exact dump at 1 leaves
    // 269, which is not.
    const Case kCases[] = {
        {"exact dump", 0, 0, 0, true},
        {"dump after five bytes, read at 5", 5, 0, 5, true},
        {"read at 1 of an exact dump", 0, 0, 1, false},
        {"one byte too many", 0, 1, 0, false},
        {"one byte short", 0, -1, 0, false},
        {"negative pos", 0, 0, -1, false},
        {"pos past the end", 0, 0, 300, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes data(c.junkBefore, 0x11);
        // A negative tail shortens the copied range here and adds nothing on the next line; a
        // positive one copies the whole dump and then appends.
        data.insert(data.end(), dump.begin(), dump.end() + std::min(c.tail, 0));
        data.insert(data.end(), std::max(c.tail, 0), 0x22);
        // The patch starts out holding another dump, so a refused read that had already
        // overwritten part of it would be noticed.
        CHarmakPatch patch = ReadPatch(PatchDump(4, "Before", 1, 8));
        const Bytes before = Of(patch.WriteSysEx());
        int pos = c.pos;
        EXPECT_EQ(patch.ReadSysEx(data, pos), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(pos, c.pos + 270);
            EXPECT_EQ(Of(patch.WriteSysEx()), dump);
        } else {
            EXPECT_EQ(pos, c.pos);
            EXPECT_EQ(Of(patch.WriteSysEx()), before);
            EXPECT_EQ(patch.GetName(), "Before          ");
        }
    }
    // A template image is no patch.
    CHarmakPatch patch;
    int pos = 0;
    EXPECT_FALSE(patch.ReadSysEx(TemplateImage("T", 0), pos));
}

TEST(HarmakPatch, DefaultFileName) {
    struct Case {
        const char* name;
        const char* fileName;
        const char* expected;
    };
    // A chosen file name wins over the patch name, and an empty one falls back to it. Trailing
    // blanks are dropped, characters unfit for a file name become underscores one for one, and
    // .syx is added only where the name has no extension yet. The accented letter is two UTF-8
    // bytes but one character, so it gives a single underscore.
    const Case kCases[] = {
        {"Bass", "", "Bass.syx"},
        {"Bass            ", "", "Bass.syx"},
        {"Pad/Lead?*", "", "Pad_Lead__.syx"},
        {"Caf\xC3\xA9", "", "Caf_.syx"},
        {"Name", "Chosen.syx", "Chosen.syx"},
        {"Name", "My patch ", "My patch.syx"},
        {"Name", "a.syx.bak", "a.syx.bak"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CHarmakPatch patch;
        patch.SetName(wxString::FromUTF8(c.name));
        patch.SetFileName(c.fileName);
        EXPECT_EQ(patch.GetDefaultFileName(), c.expected);
    }
    // Reading a dump gives the patch its name as file name.
    EXPECT_EQ(ReadPatch(PatchDump(5, "Brass")).GetDefaultFileName(), "Brass.syx");
}

TEST(HarmakBanks, NewBanksAddressEveryEntryToItsOwnLocation) {
    // The factory hands out raw pointers, and the unique_ptr takes over their deletion. The table
    // further down only borrows them.
    std::unique_ptr<IBulkBank> templates(wxGetApp().CreateTemplateBank());
    std::unique_ptr<IBulkBank> patches(wxGetApp().CreatePatchBank());
    ASSERT_TRUE(dynamic_cast<CHarmakTemplateBank*>(templates.get()));
    ASSERT_TRUE(dynamic_cast<CHarmakPatchBank*>(patches.get()));
    std::unique_ptr<CPatch> patch(wxGetApp().CreatePatch());
    ASSERT_TRUE(dynamic_cast<CHarmakPatch*>(patch.get()));

    struct Case {
        const char* name;
        IBulkBank* bank;
        int count, size;
    };
    const Case kCases[] = {{"templates", templates.get(), 40, 8208},
                           {"patches", patches.get(), 100, 270}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.bank->GetCount(), c.count);
        EXPECT_FALSE(c.bank->IsModified());
        EXPECT_FALSE(c.bank->IsLoaded());
        // Both ends are probed: -1 and the count itself, one past the last valid index, give a
        // null pointer.
        EXPECT_EQ(c.bank->GetEntry(-1), nullptr);
        EXPECT_EQ(c.bank->GetEntry(c.count), nullptr);
        EXPECT_EQ(c.bank->GetEntryConst(c.count), nullptr);
        for (int k = 0; k < c.count; ++k) {
            SCOPED_TRACE(k);
            CSysExStream image = c.bank->GetEntry(k)->WriteSysEx();
            ASSERT_EQ(static_cast<int>(image.size()), c.size);
            // Byte 12 holds the location and byte 7 the flag that says it is used; both kinds of
            // entry keep them at the same offsets.
            EXPECT_EQ(image[12], k);
            EXPECT_EQ(image[7], 1);
            EXPECT_EQ(Of(image), DefaultEntryImage(*c.bank, k));
        }
    }
}

// Whatever the entries held, names, sound data or bits the model does not keep, a reset makes
// each a default item again, addressed to its own location; the marks stay as they were.
TEST(HarmakBanks, ResetAllMakesEveryEntryADefaultAgain) {
    Bytes odd = TemplateImage("Odd", 0);
    for (size_t at : {198, 205, 300}) odd[at] = 0x02;
    CHarmakTemplate oddTemplate;
    int pos = 0;
    ASSERT_TRUE(oddTemplate.ReadSysEx(odd, pos));
    CHarmakTemplateBank templates;
    CHarmakPatchBank patches;
    // These are the first, a middle and the last template index. The larger patch bank gets its
    // own last entry, 99, after the loop.
    for (int k : {0, 5, 39}) {
        templates.SetEntry(oddTemplate, k);
        patches.SetEntry(ReadPatch(PatchDump(k, "Kept", 0, 77)), k);
    }
    patches.SetEntry(ReadPatch(PatchDump(9, "Last")), 99);

    for (IBulkBank* bank : std::initializer_list<IBulkBank*>{&templates, &patches}) {
        SCOPED_TRACE(bank->GetCount());
        // Raised beforehand so that a reset which dropped the loaded mark would fail the check
        // below.
        bank->SetLoaded(true);
        bank->ResetAll();
        EXPECT_TRUE(bank->IsModified());
        EXPECT_TRUE(bank->IsLoaded());
        for (int k = 0; k < bank->GetCount(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(Of(bank->GetEntry(k)->WriteSysEx()), DefaultEntryImage(*bank, k));
        }
    }
    // The two kinds differ in what an unnamed entry reports: a template gives a placeholder name,
    // a patch an empty string.
    EXPECT_EQ(templates.GetEntry(5)->GetName(), "Unknown - Untitled");
    EXPECT_EQ(patches.GetEntry(5)->GetName(), "");
}

TEST(HarmakBanks, SwapEntriesReaddressesBoth) {
    CHarmakTemplateBank templates;
    CHarmakPatchBank patches;
    for (int k = 0; k < 10; ++k) {
        CHarmakTemplate t;
        t.SetName(wxString::Format("Template %d", k));
        templates.SetEntry(t, k);
        // Each patch arrives unaddressed and with location 99, so the right address can only come
        // from the bank.
        patches.SetEntry(ReadPatch(PatchDump(k, "Patch " + std::to_string(k), 0, 99)), k);
    }
    struct Case {
        const char* name;
        IBulkBank* bank;
        const char* former3;
        const char* former7;
    };
    const Case kCases[] = {
        {"templates", &templates, "Unknown - Template 3", "Unknown - Template 7"},
        {"patches", &patches, "Patch 3         ", "Patch 7         "},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Filling the bank has set the mark, so it is cleared first; otherwise the check after the
        // swap would prove nothing.
        c.bank->SetModified(false);
        const Bytes former7 = Of(c.bank->GetEntry(7)->WriteSysEx());
        c.bank->SwapEntries(3, 7);
        EXPECT_TRUE(c.bank->IsModified());
        EXPECT_EQ(c.bank->GetEntry(3)->GetName(), c.former7);
        EXPECT_EQ(c.bank->GetEntry(7)->GetName(), c.former3);
        CSysExStream at3 = c.bank->GetEntry(3)->WriteSysEx();
        CSysExStream at7 = c.bank->GetEntry(7)->WriteSysEx();
        EXPECT_EQ(at3[12], 3);
        EXPECT_EQ(at3[7], 1);
        EXPECT_EQ(at7[12], 7);
        EXPECT_EQ(at7[7], 1);
        // Apart from its address, entry 3 is the former entry 7 byte for byte.
        Bytes expected = former7;
        // Only byte 12 needs changing, from 7 to 3. Byte 7 was already 1, since the bank had
        // addressed the entry when it was set.
        expected[12] = 3;
        EXPECT_EQ(Of(at3), expected);

        // Indices outside the bank change nothing.
        c.bank->SetModified(false);
        const Bytes first = Of(c.bank->GetEntry(0)->WriteSysEx());
        // One index of each pair is valid here, so a swap that checked only one of them would
        // disturb entry 0.
        c.bank->SwapEntries(0, c.bank->GetCount());
        c.bank->SwapEntries(-1, 0);
        c.bank->ClearEntry(c.bank->GetCount());
        c.bank->SetEntry(*c.bank->GetEntry(1), -1);
        EXPECT_FALSE(c.bank->IsModified());
        EXPECT_EQ(Of(c.bank->GetEntry(0)->WriteSysEx()), first);
    }
}

TEST(HarmakBanks, SetEntryCopiesAndReaddressesAndRefusesTheOtherKind) {
    CHarmakTemplateBank templates;
    CHarmakTemplate t;
    t.SetName("Organ");
    // Location 30 and the cleared flag must both give way: the expected image is addressed to
    // index 4.
    t.SetLocation(30);
    t.SetUseLocation(false);
    templates.SetEntry(t, 4);
    EXPECT_TRUE(templates.IsModified());
    EXPECT_EQ(templates.GetEntry(4)->GetName(), "Unknown - Organ");
    EXPECT_EQ(Of(templates.GetEntry(4)->WriteSysEx()), TemplateImage("Organ", 4));
    // The bank holds its own copy.
    t.SetName("Changed");
    EXPECT_EQ(templates.GetEntry(4)->GetName(), "Unknown - Organ");

    templates.SetModified(false);
    const Bytes before = Of(templates.GetEntry(0)->WriteSysEx());
    // A patch offered to a template bank is ignored without an error, so a caller can tell only by
    // the unchanged mark and contents.
    templates.SetEntry(ReadPatch(PatchDump(1, "Patch")), 0);
    EXPECT_FALSE(templates.IsModified());
    EXPECT_EQ(Of(templates.GetEntry(0)->WriteSysEx()), before);

    CHarmakPatchBank patches;
    patches.SetEntry(t, 0);
    EXPECT_FALSE(patches.IsModified());
}

TEST(HarmakBanks, ClearedTemplateIsATrueDefault) {
    // An image holding bits the model does not keep: a reserved byte, a zone's unused bytes and
    // a flag bit beside the zones-enabled bit. Writing keeps them; clearing must drop them.
    Bytes odd = TemplateImage("Odd", 0);
    const size_t kUnmodelled[] = {198, 205, 300};
    for (size_t at : kUnmodelled) odd[at] = 0x02;
    CHarmakTemplate source;
    int pos = 0;
    ASSERT_TRUE(source.ReadSysEx(odd, pos));

    CHarmakTemplateBank bank;
    bank.SetEntry(source, 5);
    CSysExStream held = bank.GetEntry(5)->WriteSysEx();
    // If the bank had not kept these bytes, the comparison after clearing would pass without
    // testing anything, hence the assertion.
    for (size_t at : kUnmodelled) ASSERT_EQ(held[at], 0x02) << at;

    bank.SetModified(false);
    bank.ClearEntry(5);
    EXPECT_TRUE(bank.IsModified());
    EXPECT_EQ(bank.GetEntry(5)->GetName(), "Unknown - Untitled");
    // Clearing resets the content but not the place: the default image is still addressed to index
    // 5.
    Bytes fresh = TemplateImage("Untitled", 5);
    EXPECT_EQ(Of(bank.GetEntry(5)->WriteSysEx()), fresh);
}

TEST(HarmakBanks, ClearedPatchKeepsItsSoundAndLosesItsName) {
    CHarmakPatchBank bank;
    bank.SetEntry(ReadPatch(PatchDump(6, "Choir", 0, 50)), 12);
    bank.SetModified(false);
    bank.ClearEntry(12);
    EXPECT_TRUE(bank.IsModified());
    EXPECT_EQ(bank.GetEntry(12)->GetName(), "");
    // Unlike a template, a cleared patch keeps its stored dump. Only the name turns blank, while
    // the address stays at 12 and not at the 50 the patch came with.
    EXPECT_EQ(Of(bank.GetEntry(12)->WriteSysEx()), PatchDump(6, "", 1, 12));

    // ResetAll gives fresh patches: no sound data is kept.
    bank.ResetAll();
    CHarmakPatch fresh;
    fresh.SetLocation(12);
    fresh.SetUseLocation(true);
    EXPECT_EQ(Of(bank.GetEntry(12)->WriteSysEx()), Of(fresh.WriteSysEx()));
}

TEST(HarmakBanks, LoadEntryFromFileMovesPastTheMessageOrLeavesTheOffset) {
    CTempFolder folder;
    const Bytes first = PatchDump(7, "First");
    const Bytes second = PatchDump(8, "Second");
    // The message is not at the start of the file, so loading has to search for it. The lone 0xF7,
    // the byte that ends a SysEx message, must not be mistaken for one.
    Bytes file = {0x00, 0x42, 0xF7};
    file.insert(file.end(), first.begin(), first.end());
    file.insert(file.end(), {0x10, 0x20, 0x30});
    file.insert(file.end(), second.begin(), second.end());
    WriteFile(folder / "two.syx", file);
    WriteFile(folder / "template.syx", TemplateImage("T", 0));

    CHarmakPatchBank patches;
    int offset = 0;
    ASSERT_TRUE(patches.LoadEntryFromFile(0, folder / "two.syx", offset));
    // Three leading bytes plus 270 make 273. The second load starts there, skips the three bytes
    // in between and ends at 276 + 270 = 546, the length of the file.
    EXPECT_EQ(offset, 273);
    ASSERT_TRUE(patches.LoadEntryFromFile(1, folder / "two.syx", offset));
    EXPECT_EQ(offset, 546);
    EXPECT_EQ(Of(patches.GetEntry(0)->WriteSysEx()), first);
    EXPECT_EQ(Of(patches.GetEntry(1)->WriteSysEx()), second);

    struct Case {
        const char* name;
        IBulkBank* bank;
        int index;
        const char* file;
        int offset;
    };
    CHarmakTemplateBank templates;
    const Case kCases[] = {
        {"template image into a patch", &patches, 2, "template.syx", 0},
        {"patch into a template", &templates, 2, "two.syx", 0},
        {"past the last message", &patches, 2, "two.syx", 546},
        {"missing file", &patches, 2, "missing.syx", 0},
        {"index outside the bank", &patches, 100, "two.syx", 0},
        {"negative offset", &patches, 2, "two.syx", -5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Entry 2 is watched in each case, even where the index asked for is 100, to catch a load
        // that lands in the wrong place.
        const Bytes before = Of(c.bank->GetEntry(2)->WriteSysEx());
        // The offset is passed by reference, so a local copy is used and then compared with the
        // starting value. A loop over a file can rely on it moving only on success.
        int at = c.offset;
        EXPECT_FALSE(c.bank->LoadEntryFromFile(c.index, folder / c.file, at));
        EXPECT_EQ(at, c.offset);
        EXPECT_EQ(Of(c.bank->GetEntry(2)->WriteSysEx()), before);
    }
}
