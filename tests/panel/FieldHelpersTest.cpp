// Removing a control from its layout and replacing a placeholder in a label.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "UIActions.h"
#include "panel/fields/FieldHelpers.h"

TEST(FieldHelpers, HideInSizerClosesTheGapAndNeverShows) {
    CShownTestFrame frame;
    wxWindow* parent = frame.Panel();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxWindow* rows[3];
    for (wxWindow*& row : rows) {
        row = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(100, 30));
        sizer->Add(row, 0, wxALL, 2);
    }
    parent->SetSizer(sizer);
    parent->Layout();
    const int secondTop = rows[1]->GetPosition().y;
    const int thirdTop = rows[2]->GetPosition().y;
    ASSERT_GT(thirdTop, secondTop);

    // false leaves a visible control visible, in place.
    HideInSizer(rows[1], false);
    parent->Layout();
    EXPECT_TRUE(rows[1]->IsShown());
    EXPECT_EQ(rows[1]->GetContainingSizer(), sizer);
    EXPECT_EQ(rows[2]->GetPosition().y, thirdTop);
    // false does not show a hidden one either.
    rows[0]->Hide();
    HideInSizer(rows[0], false);
    EXPECT_FALSE(rows[0]->IsShown());
    rows[0]->Show();

    // true hides it, takes it out of the layout, and the next row moves up into its place.
    HideInSizer(rows[1], true);
    EXPECT_FALSE(rows[1]->IsShown());
    EXPECT_EQ(rows[1]->GetContainingSizer(), nullptr);
    EXPECT_EQ(sizer->GetItemCount(), 2u);
    EXPECT_EQ(rows[2]->GetPosition().y, secondTop);
    // A second call finds it in no sizer and leaves it alone.
    HideInSizer(rows[1], true);
    EXPECT_EQ(sizer->GetItemCount(), 2u);

    // A window outside any sizer is left alone.
    auto* loose = new wxPanel(parent, wxID_ANY, wxPoint(200, 10), wxSize(20, 20));
    HideInSizer(loose, true);
    EXPECT_TRUE(loose->IsShown());
    HideInSizer(nullptr, true);
}

TEST(FieldHelpers, ReplaceInLabelShowsTheNameAsTyped) {
    wxDialog dialog(nullptr, wxID_ANY, "About $PRODUCT$");
    auto* text = new wxStaticText(&dialog, wxID_ANY, "Welcome to $PRODUCT$. $PRODUCT$ is ready.");
    auto* button = new wxButton(&dialog, wxID_ANY, "Rename $ENTRY$");

    // "&" would mark a mnemonic in a control's label and vanish.
    ReplaceInLabel(text, "$PRODUCT$", "R&D Synth");
    EXPECT_EQ(text->GetLabelText(), "Welcome to R&D Synth. R&D Synth is ready.");
    ReplaceInLabel(button, "$ENTRY$", "Bass && Kick");
    EXPECT_EQ(button->GetLabelText(), "Rename Bass && Kick");
    // A window title has no mnemonics: the name goes in as it stands.
    ReplaceInLabel(&dialog, "$PRODUCT$", "R&D Synth");
    EXPECT_EQ(dialog.GetTitle(), "About R&D Synth");
    // Nothing to replace: the label stays.
    ReplaceInLabel(text, "PRODUCTNAME", "Harmak");
    EXPECT_EQ(text->GetLabelText(), "Welcome to R&D Synth. R&D Synth is ready.");
}
