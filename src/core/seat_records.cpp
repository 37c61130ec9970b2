/*
 * Empties one seat in place: first the avatar and texts on the table, then the name and player
 * record, then the VIP badge with its counters.
 */
#include "core/seat_records.h"

#include "core/client.h"

namespace zq {

void clearSeatPlayer(Client& c, size_t view) {
  // The index is unsigned, so a negative seat converted to size_t is turned away here too.
  if (view >= size_t(kSeatCount)) return;
  MainFormModel& f = c.MainForm;
  GameData& g = c.game;
  f.Tou[view].clearPicture();
  for (Control* label : {&f.Nid[view], &f.Cash[view], &f.Level[view]}) label->setCaption({});
  g.custom[view].Name.clear();
  UserInfo& d = g.Detail[view];
  d.username.clear();
  d.uface.clear();
  d.ulocation.clear();
  d.ulevel.clear();
  d.usex = 0;
  d.uscore = d.umember = d.ucoin = d.uextra1 = d.uextra2 = d.uextra3 = d.uextra4 = 0;
  d.ulogin = d.uoffline = d.uwin = d.ulose = 0;
  d.uvip = 0;
  f.img_vip[view].hide();
  g.VipTick[view] = 0;
  g.VipFrame[view] = 0;
}

}  // namespace zq
