/*
 * Each click on a switch takes effect at once: flipOption changes the Client's sound state, or the
 * seats' voice codes, and showOption redraws the switch from it. VosPending records only whether a
 * switch has been turned an odd number of times, and Cancel turns exactly those once more. Pointer
 * moves never touch the values; they work on the pictures alone and use each control's tag to know
 * which picture is up.
 */
#include "ui/dialogs/sound_settings.h"

#include "common/voice_file.h"
#include "core/client.h"
#include "platform/files.h"
#include "ui/dialogs/dialog_steps.h"

namespace zq {

namespace {

// The values are indices into Command2, Image1 and VosPending, so their order has to match the
// order of the controls on the form.
enum Option : size_t { kMusic = 0, kSystemSounds = 1, kEffects = 2, kVoices = 3 };
enum Button : size_t { kOK = 0, kCancel = 1 };

constexpr int16_t kSoundSwitchState = 1;  // rec_state kind: effects and voices on or off
const QString kMandarin = QStringLiteral("00");
const QString kDialect = QStringLiteral("27");

// A tag holds state and hover together: "0" and "1" are state A normal and hovered, "2" and "3"
// the same for state B. The OK and Cancel buttons use only the first two.
const QString kNormal = QStringLiteral("0");
const QString kHover = QStringLiteral("1");
const QString kNormalB = QStringLiteral("2");
const QString kHoverB = QStringLiteral("3");

}  // namespace

SoundSettings::SoundSettings(Client& client) : c_(client) {
  VosSetModel& v = c_.VosSet;
  v.Form_Load = [this] { VosSet_Form_Load(); };
  v.Form_Activate = [this] { VosSet_Form_Activate(); };
  v.Form.handlers.mouseMove = [this](MouseButton, QPointF) { VosSet_Form_MouseMove(); };
  for (size_t i = 0; i < v.Command2.size(); ++i) {
    v.Command2[i].handlers.click = [this, i] { VosSet_Command2_Click(i); };
    v.Command2[i].handlers.mouseMove = [this, i](MouseButton, QPointF) {
      VosSet_Command2_MouseMove(i);
    };
  }
  for (size_t i = 0; i < v.Command1.size(); ++i) {
    v.Command1[i].handlers.click = [this, i] { VosSet_Command1_Click(i); };
    v.Command1[i].handlers.mouseMove = [this, i](MouseButton, QPointF) {
      VosSet_Command1_MouseMove(i);
    };
  }
}

// The handlers capture this object, so none may stay on the controls, which belong to the Client
// and can be called after it is gone.
SoundSettings::~SoundSettings() {
  VosSetModel& v = c_.VosSet;
  v.Form_Load = nullptr;
  v.Form_Activate = nullptr;
  v.Form.handlers.mouseMove = nullptr;
  for (Control& b : v.Command2) b.handlers = {};
  for (Control& b : v.Command1) b.handlers = {};
}

bool SoundSettings::inStateB(size_t i) const {
  const SoundState& s = c_.sound;
  switch (i) {
    case kMusic:
      return !s.MusicOn;
    case kSystemSounds:
      return !s.VosFlag1;
    case kEffects:
      return !s.SoundOn;
    // Seat 0 speaks for the whole table here, because switchVoices writes the same code to every
    // seat.
    default:
      return c_.game.Detail[0].udialect == kMandarin;
  }
}

// The table index is a sum: music in state A without hover is 4, while the voices in state B under
// the pointer are 6 + 1 + 4 = 11. Entries 0 to 3 belong to OK and Cancel.
int SoundSettings::switchPicture(size_t i, bool stateB, bool hover) const {
  const size_t first = i == kVoices ? 6 : 4;  // state A normal; + 1 state B; + 4 hover
  return c_.pics.BtnPicID[first + (stateB ? 1 : 0) + (hover ? 4 : 0)];
}

// This always drops the hover look. After a click the next pointer move over the switch finds a
// normal tag and puts the hover picture back.
void SoundSettings::showOption(size_t i) {
  Control& b = c_.VosSet.Command2[i];
  const bool stateB = inStateB(i);
  c_.LoadResPic(b, switchPicture(i, stateB, false));
  b.setTag(stateB ? kNormalB : kNormal);
}

void SoundSettings::VosSet_Form_Load() {
  VosSetModel& v = c_.VosSet;
  const PicIDTables& ids = c_.pics;
  v.Form.setPicture(designPicture(c_, QStringLiteral("VosSet.Picture")), 0);
  v.Command1[kOK].setPlace(QRectF(28, 264, 65, 30));
  // Cancel starts at 28 + 91 = 119; OK ends at 93, which leaves a gap of 26.
  v.Command1[kCancel].setPlace(QRectF(28 + 1.4 * 65, 264, 65, 30));
  c_.LoadResPic(v.Command1[kOK], ids.BtnPicID[0]);
  c_.LoadResPic(v.Command1[kCancel], ids.BtnPicID[2]);
  for (Control& b : v.Command1) {
    b.setStretch(true);
    b.setTag(kNormal);
  }
  for (size_t i = 0; i < v.Command2.size(); ++i) {
    Control& b = v.Command2[i];
    const Control& label = v.Image1[i];
    b.setStretch(true);
    b.setPlace(QRectF(label.Left() + label.Width() + 20, label.Top() + 3, 65, 30));
    b.show();
    v.VosPending[i] = false;
    showOption(i);
  }
}

void SoundSettings::VosSet_Form_Activate() {
  // VosPending is left alone here; it is cleared on loading and by OK or Cancel.
  for (size_t i = 0; i < c_.VosSet.Command2.size(); ++i) showOption(i);
}

void SoundSettings::VosSet_Command2_Click(size_t i) {
  VosSetModel& v = c_.VosSet;
  if (i >= v.Command2.size()) return;
  // Toggled rather than set: a switch clicked twice is back at its old value, and Cancel must then
  // leave it alone.
  v.VosPending[i] = !v.VosPending[i];
  flipOption(i);
  showOption(i);
}

void SoundSettings::VosSet_Command1_Click(size_t i) {
  VosSetModel& v = c_.VosSet;
  if (i >= v.Command1.size()) return;
  v.Form.hide();
  // Undoing goes through flipOption as well, so music starts or stops again and the voice folder
  // follows. OK needs no work beyond clearing the flags, since the values are already in force.
  if (i == kCancel) {
    for (size_t o = 0; o < v.Command2.size(); ++o) {
      if (!v.VosPending[o]) continue;
      flipOption(o);
      showOption(o);
    }
  }
  // Needed after both buttons: a flag left over would make a later Cancel reverse a choice that
  // had been settled earlier.
  v.VosPending.fill(false);
}

void SoundSettings::flipOption(size_t i) {
  SoundState& s = c_.sound;
  SoundPlayer& player = *c_.services.sound;
  switch (i) {
    case kMusic:
      s.MusicOn = !s.MusicOn;
      // The music plays whatever the effects switch says.
      if (s.MusicOn) {
        player.PlaySoundbyFile(s.SoundFile[1], true);
        player.SetWavVolume(kFullVolume);
      } else {
        player.StopWav();
      }
      break;
    case kSystemSounds:
      s.VosFlag1 = !s.VosFlag1;
      break;
    case kEffects:
      s.SoundOn = !s.SoundOn;
      // Switched back by Cancel too: the plug-in always hears the switch as it is.
      if (c_.items.pluginUp()) c_.items.Prop_GameDll->rec_state(kSoundSwitchState, s.SoundOn, 0);
      break;
    case kVoices:
      switchVoices();
      break;
    default:
      break;
  }
}

void SoundSettings::switchVoices() {
  GameData& g = c_.game;
  const QString folder = c_.platform.files.programFolder();
  // Every code other than the Mandarin one counts as dialect, so the first switch from an
  // unexpected code leads to Mandarin. The codes and VoiceFolder change together in both
  // directions.
  if (g.Detail[0].udialect != kMandarin) {
    for (size_t st = 0; st < kSeatCount; ++st) g.Detail[st].udialect = kMandarin;
    c_.sound.VoiceFolder = MandarinVoiceFolder(folder);
    return;
  }
  for (size_t st = 0; st < kSeatCount; ++st) {
    g.Detail[st].udialect = kDialect;
    // Only seats whose usex is 1 take their role back from SavedRole; the other seats keep the
    // role they have. The way to Mandarin does not change roles.
    if (g.Detail[st].usex == 1) g.Detail[st].urole = g.SavedRole[st];
  }
  c_.sound.VoiceFolder = DialectVoiceFolder(folder);
}

void SoundSettings::VosSet_Command1_MouseMove(size_t i) {
  Control* b = c_.VosSet.Command1.at(int(i));
  // Moves arrive continually while the pointer is over the button; the tag check lets only the
  // first one load a picture.
  if (!b || b->tag() != kNormal) return;
  b->setTag(kHover);
  c_.LoadResPic(*b, c_.pics.BtnPicID[i == kOK ? 1 : 3]);
}

void SoundSettings::VosSet_Command2_MouseMove(size_t i) {
  Control* b = c_.VosSet.Command2.at(int(i));
  if (!b) return;
  // The state is taken from the tag, not from the values, so the hover picture matches the normal
  // picture now on screen.
  if (b->tag() == kNormal) {
    b->setTag(kHover);
    c_.LoadResPic(*b, switchPicture(i, false, true));
  } else if (b->tag() == kNormalB) {
    b->setTag(kHoverB);
    c_.LoadResPic(*b, switchPicture(i, true, true));
  }
}

// A move over the form itself means that the pointer is no longer on a button, so hovered buttons
// return to normal. Tags "1" and "3" go back to "0" and "2", which keeps the state of each switch.
void SoundSettings::VosSet_Form_MouseMove() {
  VosSetModel& v = c_.VosSet;
  for (size_t i = 0; i < v.Command1.size(); ++i) {
    if (v.Command1[i].tag() != kHover) continue;
    v.Command1[i].setTag(kNormal);
    c_.LoadResPic(v.Command1[i], c_.pics.BtnPicID[i == kOK ? 0 : 2]);
  }
  for (size_t i = 0; i < v.Command2.size(); ++i) {
    Control& b = v.Command2[i];
    if (b.tag() == kHover) {
      b.setTag(kNormal);
      c_.LoadResPic(b, switchPicture(i, false, false));
    } else if (b.tag() == kHoverB) {
      b.setTag(kNormalB);
      c_.LoadResPic(b, switchPicture(i, true, false));
    }
  }
}

}  // namespace zq
