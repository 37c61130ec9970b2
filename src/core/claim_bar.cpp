/*
 * Switches the claim controls off in groups. The button loops go through setOperation, so a
 * button's enabled state and its picture change together.
 */
#include "core/claim_bar.h"

#include "core/client.h"

namespace zq {

void setOperation(Client& c, int16_t i, bool enabled, int16_t picIndex) {
  Control* b = c.MainForm.Operation.at(i);
  if (!b) return;
  b->setEnabled(enabled);
  const auto& ids = c.pics.OperPicID;
  if (picIndex >= 0 && size_t(picIndex) < ids.size()) c.LoadResPic(*b, ids[size_t(picIndex)]);
}

void hideOperations(Client& c, int16_t last) {
  for (int16_t i = 0; i <= last; ++i) {
    // The disabled picture of button i is entry 3 * i of the table: button 4 takes entry 12.
    setOperation(c, i, false, static_cast<int16_t>(3 * i));
    if (Control* b = c.MainForm.Operation.at(i)) b->hide();
  }
}

void disableClaimBar(Client& c) {
  for (int16_t i = 0; i <= Btn_Pass; ++i) setOperation(c, i, false, static_cast<int16_t>(3 * i));
}

void hideClaimChoices(Client& c) {
  for (Control& g : c.MainForm.Gang) {
    g.setEnabled(false);
    g.hide();
  }
  for (Control& ch : c.MainForm.Chi) {
    ch.setEnabled(false);
    ch.hide();
  }
}

}  // namespace zq
