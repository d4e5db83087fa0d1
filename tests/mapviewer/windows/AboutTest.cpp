// The about box: its caption and the four links into the help page.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <vector>

#include "UnitAbout.h"

namespace {

// OpenLink is replaced by a recorder, so no browser opens and the four links must arrive in this
// order: the first from Label3's linkActivated signal, the rest from the click handlers, each a
// file URL to the help page with its own fragment.
TEST(AboutBox, CaptionNoteAndLinksIntoTheHelpPage) {
  TFormAbout about("/opt/vrkmap/VRKMapHelp.htm");
  EXPECT_EQ(about.windowTitle(), "About KV Varn Map Viewer Ver 1.02");
  EXPECT_EQ(about.layout()->sizeConstraint(), QLayout::SetFixedSize);
  bool noteShown = false;
  for (const QLabel* label : about.findChildren<QLabel*>())
    noteShown |= label->text() == "(click link to open in Explorer)";
  EXPECT_TRUE(noteShown);

  std::vector<QUrl> opened;
  about.OpenLink = [&](const QUrl& url) { opened.push_back(url); };
  emit about.Label3->linkActivated("#using");
  about.Label10Click();
  about.Label11Click();
  about.Label13Click();
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0].toString(), "file:///opt/vrkmap/VRKMapHelp.htm#using");
  EXPECT_EQ(opened[1].fragment(), "maps");
  EXPECT_EQ(opened[2].fragment(), "view");
  EXPECT_EQ(opened[3].fragment(), "pictures");

  // The box is shown first, as it would be when run, so that clicking OK closes it with Accepted.
  about.show();
  about.BitBtnOK->click();
  EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
