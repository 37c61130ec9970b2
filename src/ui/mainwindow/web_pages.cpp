#include "core/client.h"
#include "ui/mainwindow/table_screen.h"

namespace zq {

void TableScreen::installWebPages() {
  MainFormModel& f = c_.MainForm;
  f.WebBrowser1.handlers.documentComplete = [this] { MainForm_WebBrowser1_DocumentComplete(); };
  f.WebBrowser1.handlers.downloadComplete = [this] { MainForm_WebBrowser1_DownloadComplete(); };
  f.WebBrowser1.handlers.navigateError = [this] { MainForm_WebBrowser1_NavigateError(); };
  f.WebBrowser2.handlers.downloadComplete = [this] { MainForm_WebBrowser2_DownloadComplete(); };
  f.WebBrowser2.handlers.navigateError = [this] { MainForm_WebBrowser2_NavigateError(); };
}

void TableScreen::removeWebPages() {
  for (Control* page : {&c_.MainForm.WebBrowser1, &c_.MainForm.WebBrowser2}) {
    page->handlers.documentComplete = nullptr;
    page->handlers.downloadComplete = nullptr;
    page->handlers.navigateError = nullptr;
  }
}

// Each completed document lays the first page over the corner picture again, unless it has
// failed once: a failed page stays hidden for the rest of the run.
void TableScreen::MainForm_WebBrowser1_DocumentComplete() {
  if (c_.game.WebPageFailed) return;
  MainFormModel& f = c_.MainForm;
  f.WebBrowser1.move(f.Bird.Left() + 2, f.Bird.Top() + 2);
  f.WebBrowser1.showInFront();
}

// The page view keeps the context menu off every document it loads, so a completed download
// asks nothing more of the table.
void TableScreen::MainForm_WebBrowser1_DownloadComplete() {}
void TableScreen::MainForm_WebBrowser2_DownloadComplete() {}

void TableScreen::MainForm_WebBrowser1_NavigateError() {
  c_.MainForm.WebBrowser1.hide();
  c_.game.WebPageFailed = true;
}

// The next seat-change display loads the second page again.
void TableScreen::MainForm_WebBrowser2_NavigateError() { c_.MainForm.WebBrowser2.hide(); }

}  // namespace zq
