// The editor's windows. The program creates them once at start-up, the main window first, and
// they live for the whole run; the other windows are shown on demand.
#pragma once

#include <memory>
#include <string>

#include "Sdimain.h"

class TFormFormSearch;
class TLBMBrowseForm;
class TPasterDlg;
class TRenatDlg;
class TmyAboutBox;

extern TSDIAppForm* SDIAppForm;
extern TmyAboutBox* myAboutBox;
// PickForm is declared with the pick list (Picker.h), which the pages use without this header.
extern TPasterDlg* PasterDlg;
extern TRenatDlg* RenatDlg;
extern TLBMBrowseForm* LBMBrowseForm;
extern TFormFormSearch* FormFormSearch;

/// The application's title, which plain messages carry as their caption.
inline constexpr char kApplicationTitle[] = "Tavrix - KORVN V5";
/// Gives the application its title. It is set as the application's name: a display name
/// would be joined by the window system to every window caption ("... - Tavrix - KORVN V5").
void SetApplicationTitle();

/// Creates the windows in start-up order and points the globals above at them; destroying it
/// destroys them all and clears the globals.
class EditorWindows {
 public:
  explicit EditorWindows(const std::string& editorDir = ProgramDirectory());
  ~EditorWindows();
  EditorWindows(const EditorWindows&) = delete;
  EditorWindows& operator=(const EditorWindows&) = delete;

  TSDIAppForm& mainWindow() { return *main_; }

 private:
  std::unique_ptr<TSDIAppForm> main_;  // owns the other windows as its children
};
