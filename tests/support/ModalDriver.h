#pragma once

// Drives a modal dialog from inside its own loop: a timer finds the shown modal dialog of the
// given class and runs the test's action on it once (set fields, press OK). A watchdog ends any
// modal dialog of that class still open after the limit with wxID_CANCEL and fails the test, so
// a dialog that the action did not close can never hang a run.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <functional>

template <class Dialog>
class CModalDriver {
public:
    explicit CModalDriver(std::function<void(Dialog&)> action, long watchdogMs = 5000)
        : m_action(std::move(action)), m_watchdogMs(watchdogMs) {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(20);
    }
    ~CModalDriver() { m_timer.Stop(); }
    CModalDriver(const CModalDriver&) = delete;
    CModalDriver& operator=(const CModalDriver&) = delete;

    // Whether the action ran (the dialog was shown modally while the driver lived).
    bool Acted() const { return m_acted; }

private:
    Dialog* FindShown() const {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<Dialog*>(window);
            if (dialog && dialog->IsModal()) return dialog;
        }
        return nullptr;
    }

    void Look() {
        Dialog* dialog = FindShown();
        if (!dialog) return;
        if (!m_acted) {
            m_acted = true;
            m_action(*dialog);
            return;
        }
        if (m_clock.Time() > m_watchdogMs) {
            m_timer.Stop();
            ADD_FAILURE() << "a modal dialog was still open after " << m_watchdogMs
                          << " ms; ended with wxID_CANCEL";
            dialog->EndModal(wxID_CANCEL);
        }
    }

    std::function<void(Dialog&)> m_action;
    long m_watchdogMs;
    wxStopWatch m_clock;
    wxTimer m_timer;
    bool m_acted = false;
};
