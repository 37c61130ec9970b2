#pragma once
// Reading the control model in tests: the picture table entry a control shows, and a log of
// the values a control took (for sequences such as a countdown's seconds).
#include <QString>
#include <algorithm>
#include <vector>

#include "core/control.h"

namespace zq::test {

// The entry of a picture id table that a control shows, -1 when none.
template <typename Table>
int entryOf(const Table& ids, const Control& c) {
  const auto it = std::find(ids.begin(), ids.end(), c.picture());
  return it == ids.end() || c.picture() == 0 ? -1 : int(it - ids.begin());
}

// Every caption a control is given while the log lives (the control's only watcher).
class CaptionLog {
 public:
  explicit CaptionLog(Control& c) : c_(c) {
    c_.onChanged = [this](ControlProperty p) {
      if (p == ControlProperty::Caption) captions.push_back(c_.caption().toInt());
    };
  }
  ~CaptionLog() { c_.onChanged = nullptr; }
  CaptionLog(const CaptionLog&) = delete;
  CaptionLog& operator=(const CaptionLog&) = delete;

  std::vector<int> captions;

 private:
  Control& c_;
};

// Every picture id a control is given while the log lives.
class PictureLog {
 public:
  explicit PictureLog(Control& c) : c_(c) {
    c_.onChanged = [this](ControlProperty p) {
      if (p == ControlProperty::Picture) pictures.push_back(c_.picture());
    };
  }
  ~PictureLog() { c_.onChanged = nullptr; }
  PictureLog(const PictureLog&) = delete;
  PictureLog& operator=(const PictureLog&) = delete;

  std::vector<int> pictures;

 private:
  Control& c_;
};

}  // namespace zq::test
