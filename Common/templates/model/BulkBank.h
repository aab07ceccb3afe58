#pragma once

#include <wx/string.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "templates/model/BulkEntry.h"
#include "templates/model/EditorTemplate.h"
#include "templates/model/Patch.h"

// A fixed number of storable SysEx items (templates for bulk dumps, patches for the librarian),
// each addressed to its own memory location of the unit.
class IBulkBank {
public:
    virtual ~IBulkBank() = default;

    // Every entry becomes a default item addressed to its own location.
    virtual void ResetAll() = 0;
    virtual int GetCount() const = 0;
    // Copies item into entry index, addressed to that location; marks the bank modified. An
    // item of another kind than the bank's entries, or an index outside the bank, changes
    // nothing.
    virtual void SetEntry(const IBulkEntry& item, int index) = 0;
    // None for an index outside the bank.
    virtual const IBulkEntry* GetEntryConst(int index) const = 0;
    virtual IBulkEntry* GetEntry(int index) = 0;
    virtual void ClearEntry(int index) = 0;
    virtual void SwapEntries(int i, int j) = 0;

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // A complete set is in the bank (received or read from a file): it may be uploaded or saved.
    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }

    // Reads entry index from the first SysEx message of the file at or after offset (bytes
    // before its F0 are skipped). When the entry accepts it, offset moves just past the F7 that
    // ended it, so the next entry is sought from there; otherwise offset is left as it was.
    // An entry's file is a regular file of at most kMaxTemplateFileSize bytes.
    virtual bool LoadEntryFromFile(int index, const wxString& path, int& offset);
    // The same from a file's bytes already read, so a whole bank file is read once.
    bool LoadEntryFromBytes(int index, const std::vector<unsigned char>& file, int& offset);

private:
    bool m_modified = false;
    bool m_loaded = false;
};

// How a bank copies an item into one of its entries, clears one and resets them all, chosen by
// the kind of entry. A template is copied through its image. A cleared template is also read
// back from a fresh default image: SetDefaults alone keeps the image it was last read from,
// whose unmodelled bits would come back on the next write. A reset reads one default image into
// every entry (a write and a read for each made a new bank of templates slow to build).
template <class T>
std::enable_if_t<std::is_base_of_v<CEditorTemplate, T>> AssignBulkEntry(T& entry, const T& item) {
    entry.Assign(&item);
}
template <class T>
std::enable_if_t<std::is_base_of_v<CEditorTemplate, T>> ResetBulkEntries(T* entries, int count) {
    T fresh;
    fresh.SetUseLocation(true);
    const CSysExStream image = fresh.WriteNormalSysEx();
    for (int index = 0; index < count; ++index) entries[index].AssignImage(image);
}
template <class T>
std::enable_if_t<std::is_base_of_v<CEditorTemplate, T>> ClearBulkEntry(T& entry) {
    const T fresh;
    entry.SetDefaults();
    entry.Assign(&fresh);
}
// A patch is copied whole; clearing it empties its name and keeps its sound data.
template <class T>
std::enable_if_t<std::is_base_of_v<CPatch, T>> AssignBulkEntry(T& entry, const T& item) {
    entry = item;
}
template <class T>
std::enable_if_t<std::is_base_of_v<CPatch, T>> ClearBulkEntry(T& entry) {
    entry.SetDefaults();
}
template <class T>
std::enable_if_t<std::is_base_of_v<CPatch, T>> ResetBulkEntries(T* entries, int count) {
    const T fresh;
    for (int index = 0; index < count; ++index) entries[index] = fresh;
}

// A bank of Count entries of one kind, held in the bank itself.
template <class Entry, int Count>
class CBulkBankOf : public IBulkBank {
public:
    CBulkBankOf() : m_entries(new Entry[Count]) { CBulkBankOf::ResetAll(); }
    CBulkBankOf(const CBulkBankOf&) = delete;
    CBulkBankOf& operator=(const CBulkBankOf&) = delete;

    void ResetAll() override {
        ResetBulkEntries(m_entries.get(), Count);
        for (int index = 0; index < Count; ++index) {
            m_entries[index].SetLocation(index);
            m_entries[index].SetUseLocation(true);
        }
    }

    int GetCount() const override { return Count; }

    void SetEntry(const IBulkEntry& item, int index) override {
        const Entry* typed = dynamic_cast<const Entry*>(&item);
        if (!typed || !IsIndex(index)) return;
        SetModified(true);
        AssignBulkEntry(m_entries[index], *typed);
        m_entries[index].SetLocation(index);
        m_entries[index].SetUseLocation(true);
    }

    const IBulkEntry* GetEntryConst(int index) const override {
        return IsIndex(index) ? &m_entries[index] : nullptr;
    }
    IBulkEntry* GetEntry(int index) override {
        return IsIndex(index) ? &m_entries[index] : nullptr;
    }

    void ClearEntry(int index) override {
        if (!IsIndex(index)) return;
        ClearBulkEntry(m_entries[index]);
        m_entries[index].SetLocation(index);
        m_entries[index].SetUseLocation(true);
        SetModified(true);
    }

    void SwapEntries(int i, int j) override {
        if (!IsIndex(i) || !IsIndex(j)) return;
        Entry former(m_entries[i]);
        SetEntry(m_entries[j], i);
        SetEntry(former, j);
    }

private:
    static bool IsIndex(int index) { return index >= 0 && index < Count; }

    std::unique_ptr<Entry[]> m_entries;
};
