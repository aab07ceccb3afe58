#pragma once

// The properties every product's template image reader must keep, for any input:
// - a refused image leaves the template as it was: it writes the image it wrote before;
// - an accepted image is written back as a well-formed message (F0 first, F7 last, data bytes
//   between; only data bytes in a single-stream dump), and exactly as read when what it read
//   was a well-formed image of the template's size;
// - what the template writes it reads again and writes the same (copies go through the image).

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "templates/model/EditorTemplate.h"

// Bytes between F0 and F7 all below 80 hex (a single-stream part: every byte).
inline bool IsWellFormedImage(const std::vector<unsigned char>& image, bool framed) {
    if (!framed) {
        for (unsigned char byte : image)
            if (byte & 0x80) return false;
        return true;
    }
    if (image.size() < 2 || image.front() != 0xF0 || image.back() != 0xF7) return false;
    for (size_t i = 1; i + 1 < image.size(); ++i)
        if (image[i] & 0x80) return false;
    return true;
}

// Runs while the application's single-stream flag is set as given, and clears it after.
class CSingleStreamScope {
public:
    explicit CSingleStreamScope(bool on) { wxGetApp().m_readingSingleStreamDump = on; }
    ~CSingleStreamScope() { wxGetApp().m_readingSingleStreamDump = false; }
};

using TemplateFactory = std::function<std::unique_ptr<CEditorTemplate>()>;

// A template's own image with the given bytes changed (offset, value), for a prepared state.
inline std::vector<unsigned char> ChangedImage(const TemplateFactory& make, bool singleStream,
                                               std::initializer_list<std::pair<int, int>> changes) {
    std::unique_ptr<CEditorTemplate> t = make();
    CSingleStreamScope scope(singleStream);
    std::vector<unsigned char> image = t->WriteSysEx();
    for (const auto& c : changes) image.at(c.first) = static_cast<unsigned char>(c.second);
    return image;
}

// The template every input is read into: it has read the prepared image (so it holds bytes its
// model does not keep, which a refused read must not lose) and is brought back to that state
// after every accepted input, which is cheaper than making it anew.
class CTemplateUnderTest {
public:
    // Whether an image is one that the product writes back as it came (a product that upgrades
    // an image of an earlier layout writes it in the current one).
    using KeptAsRead = std::function<bool(const std::vector<unsigned char>& image)>;

    CTemplateUnderTest(TemplateFactory make, std::vector<unsigned char> prepared, bool singleStream,
                       KeptAsRead keptAsRead = nullptr)
        : m_make(std::move(make)),
          m_prepared(std::move(prepared)),
          m_singleStream(singleStream),
          m_keptAsRead(std::move(keptAsRead)) {
        m_template = m_make();
        Restore();
        CSingleStreamScope scope(m_singleStream);
        m_before = m_template->WriteSysEx();
    }

    void Check(const uint8_t* data, size_t size);

private:
    void Restore() {
        CSingleStreamScope scope(m_singleStream);
        int pos = 0;
        FUZZ_CHECK(m_template->ReadSysEx(m_prepared, pos), "the prepared image was refused");
    }

    TemplateFactory m_make;
    std::vector<unsigned char> m_prepared;
    bool m_singleStream;
    KeptAsRead m_keptAsRead;
    std::unique_ptr<CEditorTemplate> m_template;
    CSysExStream m_before;
};

inline void CTemplateUnderTest::Check(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> input(data, data + size);
    CEditorTemplate* t = m_template.get();
    CSingleStreamScope scope(m_singleStream);

    int pos = 0;
    if (!t->ReadSysEx(input, pos)) {
        const CSysExStream after = t->WriteSysEx();
        FUZZ_CHECK(after == m_before,
                   "a refused image changed the template: " + DescribeDifference(m_before, after));
        ExpectNoFuzzMessages("a refused image");
        return;
    }
    FUZZ_CHECK(pos > 0 && static_cast<size_t>(pos) <= size, "an accepted image moved pos out");
    const CSysExStream out = t->WriteSysEx();
    const bool framed = !m_singleStream;
    if (!IsWellFormedImage(out, framed)) {
        std::string where;
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i] & 0x80) where += std::to_string(i) + "=" + std::to_string(out[i]) + " ";
        FuzzFail("an accepted image is written back malformed: " + DescribeDifference(input, out) +
                 "; bytes with bit 7 at " + where.substr(0, 200));
    }
    const std::vector<unsigned char> consumed(input.begin(), input.begin() + pos);
    if (IsWellFormedImage(consumed, framed) && consumed.size() == out.size() &&
        (!m_keptAsRead || m_keptAsRead(consumed)))
        FUZZ_CHECK(
            static_cast<const std::vector<unsigned char>&>(out) == consumed,
            "an accepted image is not written back as read: " + DescribeDifference(consumed, out));

    // What the template writes it reads again (this is also how copies are made, Assign).
    std::unique_ptr<CEditorTemplate> again = m_make();
    int againPos = 0;
    FUZZ_CHECK(again->ReadSysEx(out, againPos), "the written image is refused");
    const CSysExStream rewritten = again->WriteSysEx();
    FUZZ_CHECK(rewritten == out,
               "the written image reads back otherwise: " + DescribeDifference(out, rewritten));

    t->GetName();
    t->GetDefaultFileName();
    for (int id = -1; id <= t->GetMaxControlIndex() + 1; ++id) t->GetControlState(id);
    ExpectNoFuzzMessages("an accepted image");
    Restore();
}
