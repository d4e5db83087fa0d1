/*
 * Creates the editor's windows in a fixed order and publishes each through a global pointer that
 * the rest of the editor reads. The main window is made first because every other window is
 * created as its child, so destroying the main window takes them all with it. The destructor then
 * nulls every global so that none is left pointing at a destroyed window.
 */
#include "EditorWindows.h"

#include <QCoreApplication>

#include "About.h"
#include "LBMBrowser.h"
#include "Picker.h"
#include "UnitsPage.h"
#include "UnitFormFinder.h"
#include "paster.h"
#include "renationalise.h"

TSDIAppForm* SDIAppForm = nullptr;
TmyAboutBox* myAboutBox = nullptr;
TPickForm* PickForm = nullptr;
TPasterDlg* PasterDlg = nullptr;
TRenatDlg* RenatDlg = nullptr;
TLBMBrowseForm* LBMBrowseForm = nullptr;
TFormFormSearch* FormFormSearch = nullptr;

void SetApplicationTitle() { QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle)); }

EditorWindows::EditorWindows(const std::string& editorDir) : main_(std::make_unique<TSDIAppForm>(editorDir)) {
  // The global must be set before the other windows are built, since each of them is given
  // SDIAppForm as its parent.
  SDIAppForm = main_.get();
  myAboutBox = new TmyAboutBox(SDIAppForm);
  PickForm = new TPickForm(SDIAppForm);
  PasterDlg = new TPasterDlg(SDIAppForm);
  RenatDlg = new TRenatDlg(SDIAppForm);
  LBMBrowseForm = new TLBMBrowseForm(SDIAppForm);
  // The units page gets the picture browser only now, because the browser has to exist before the
  // page can hold it.
  SDIAppForm->unitsPage->setPictureBrowser(LBMBrowseForm);
  FormFormSearch = new TFormFormSearch(SDIAppForm);
  SDIAppForm->watchChecksWindow(FormFormSearch);
}

EditorWindows::~EditorWindows() {
  // Resetting the main window destroys its child dialogs as well, so the globals are cleared only
  // after this line.
  main_.reset();
  SDIAppForm = nullptr;
  myAboutBox = nullptr;
  PickForm = nullptr;
  PasterDlg = nullptr;
  RenatDlg = nullptr;
  LBMBrowseForm = nullptr;
  FormFormSearch = nullptr;
}
