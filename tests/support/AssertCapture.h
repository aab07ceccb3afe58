#pragma once

#include <wx/debug.h>
#include <wx/string.h>

#include <vector>

// Collects wx assertions instead of failing the test, while it lives: for tests whose point is
// that a call asserts (a lookup that must fail loudly). Not nestable.
class CAssertCapture {
public:
    CAssertCapture() : m_previous(wxSetAssertHandler(&CAssertCapture::Record)) {
        Messages().clear();
    }
    ~CAssertCapture() { wxSetAssertHandler(m_previous); }
    CAssertCapture(const CAssertCapture&) = delete;
    CAssertCapture& operator=(const CAssertCapture&) = delete;

    // The message of each assertion, in order.
    static std::vector<wxString>& Messages() {
        static std::vector<wxString> messages;
        return messages;
    }

private:
    static void Record(const wxString&, int, const wxString&, const wxString& cond,
                       const wxString& msg) {
        Messages().push_back(msg.empty() ? cond : msg);
    }

    wxAssertHandler_t m_previous;
};
