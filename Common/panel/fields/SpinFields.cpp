#include "panel/fields/SpinFields.h"

#include <wx/spinctrl.h>
#include <wx/textentry.h>

#include <algorithm>

namespace {

// Far outside every field's range, and far from overflowing while digits are added.
constexpr long long kSaturated = 1000000000000000LL;

// Applies a judgement to the field. SetValue raises no event, so nothing is judged again.
void ApplySpinJudgement(wxSpinCtrl* spin, const SSpinJudgement& judgement) {
    if (!judgement.rewrite) return;
    SetSpinValue(spin, judgement.value);
    if (judgement.select)
        spin->SetSelection(-1, -1);
    else
        spin->SetSelection(spin->GetTextValue().length(), spin->GetTextValue().length());
}

int LargestOf(wxSpinCtrl* spin, int largest) { return largest == -1 ? spin->GetMax() : largest; }

// Whether digits typed after the number n (0 or more, below minimum) can still make a number in
// minimum..largest: some n followed by k digits, n x 10^k up to n x 10^k + 10^k - 1, meets it.
bool CanGrowIntoRange(long long n, int minimum, int largest) {
    if (minimum > largest) return false;
    for (long long scale = 10; n * scale <= largest; scale *= 10) {
        if (n * scale + scale - 1 >= minimum) return true;
    }
    return false;
}

}  // namespace

std::optional<long long> ParseSpinNumber(const wxString& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.length()) return std::nullopt;
    long long value = 0;
    for (; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = std::min(kSaturated, value * 10 + (static_cast<int>(c.GetValue()) - '0'));
    }
    return negative ? -value : value;
}

SSpinJudgement JudgeSpinText(const wxString& text, int minimum, int largest, int oldValue) {
    SSpinJudgement j;
    j.value = oldValue;
    if (text.empty()) {
        j.value = std::min(std::max(minimum, 0), largest);
        j.accepted = j.rewrite = j.select = true;
        j.changed = j.value != oldValue;
        return j;
    }
    if (text == "-" && minimum < 0) return j;
    const std::optional<long long> number = ParseSpinNumber(text);
    // "2" on the way to "2500" in 16..1048576: writing the old value back would make every size
    // that starts with a small digit impossible to type.
    if (number && !text.StartsWith("-") && *number < minimum &&
        CanGrowIntoRange(*number, minimum, largest))
        return j;
    if (!number || *number < minimum || *number > largest) {
        j.rewrite = true;
        return j;
    }
    j.value = static_cast<int>(*number);
    j.accepted = true;
    j.changed = j.value != oldValue;
    return j;
}

void SetSpinValue(wxSpinCtrl* spin, int value) { spin->SetValue(value); }

int ClampSpinValue(wxSpinCtrl* spin) {
    return std::clamp(spin->GetValue(), spin->GetMin(), spin->GetMax());
}

bool SetSpinValueIfDifferent(wxSpinCtrl* spin, int value) {
    const std::optional<long long> shown = ParseSpinNumber(spin->GetTextValue());
    if (shown && *shown == value) return false;
    SetSpinValue(spin, value);
    // GTK leaves the caret at the start of a rewritten entry: what the user types next (after
    // an undo, say) would go in front of the number.
    const long end = static_cast<long>(spin->GetTextValue().length());
    spin->SetSelection(end, end);
    return true;
}

bool SetTextIfDifferent(wxTextEntry* field, const wxString& text) {
    if (field->GetValue() == text) return false;
    field->ChangeValue(text);
    // As above: the next key typed goes after the text, not in front of it.
    field->SetInsertionPointEnd();
    return true;
}

bool HandleSpinText(wxSpinCtrl* spin, wxCommandEvent&, int oldValue, int largest) {
    if (!spin) return false;
    const int top = LargestOf(spin, largest);
    // The check is idempotent (a rewritten text judges as accepted), so every event may queue
    // one; the call dies with the field.
    spin->CallAfter([spin, oldValue, top] {
        ApplySpinJudgement(spin,
                           JudgeSpinText(spin->GetTextValue(), spin->GetMin(), top, oldValue));
    });
    return JudgeSpinText(spin->GetTextValue(), spin->GetMin(), top, oldValue).changed;
}

CSpinTextBinder::~CSpinTextBinder() { DetachAll(); }

void CSpinTextBinder::Attach(wxSpinCtrl* spin, ValueSource current, Commit commit, int largest) {
    if (SField* field = Find(spin)) {
        field->current = std::move(current);
        field->commit = std::move(commit);
        field->largest = largest;
        return;
    }
    m_fields.push_back({spin, std::move(current), std::move(commit), largest, false});
    spin->Bind(wxEVT_TEXT, &CSpinTextBinder::OnText, this);
    spin->Bind(wxEVT_DESTROY, &CSpinTextBinder::OnDestroy, this);
}

void CSpinTextBinder::DetachAll() {
    while (!m_fields.empty()) Forget(m_fields.back().spin, true);
    // Checks queued until now find a newer generation and do nothing.
    ++m_generation;
}

bool CSpinTextBinder::IsAttached(const wxSpinCtrl* spin) const {
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [spin](const SField& f) { return f.spin == spin; });
}

CSpinTextBinder::SField* CSpinTextBinder::Find(const wxObject* spin) {
    for (SField& field : m_fields)
        if (field.spin == spin) return &field;
    return nullptr;
}

void CSpinTextBinder::OnText(wxCommandEvent& event) {
    event.Skip();
    SField* field = Find(event.GetEventObject());
    if (!field || field->pending) return;
    field->pending = true;
    wxSpinCtrl* spin = field->spin;
    // A queued call dies with the binder.
    CallAfter([this, spin, generation = m_generation] {
        if (generation == m_generation) CheckNow(spin);
    });
}

void CSpinTextBinder::CheckNow(wxSpinCtrl* spin) {
    SField* field = Find(spin);
    if (!field) return;
    field->pending = false;
    const SSpinJudgement judgement = JudgeSpinText(
        spin->GetTextValue(), spin->GetMin(), LargestOf(spin, field->largest), field->current());
    ApplySpinJudgement(spin, judgement);
    if (!judgement.changed) return;
    // The commit may rebuild the page and this binder with it: nothing is touched after it.
    const Commit commit = field->commit;
    commit(judgement.value);
}

void CSpinTextBinder::OnDestroy(wxWindowDestroyEvent& event) {
    event.Skip();
    // The event also arrives from children of a field; only the field itself is forgotten. The
    // field is half destroyed here: it is only compared, never called.
    Forget(event.GetEventObject(), false);
}

void CSpinTextBinder::Forget(const wxObject* spin, bool unbind) {
    auto it = std::find_if(m_fields.begin(), m_fields.end(),
                           [spin](const SField& f) { return f.spin == spin; });
    if (it == m_fields.end()) return;
    if (unbind) {
        it->spin->Unbind(wxEVT_TEXT, &CSpinTextBinder::OnText, this);
        it->spin->Unbind(wxEVT_DESTROY, &CSpinTextBinder::OnDestroy, this);
    }
    m_fields.erase(it);
}
