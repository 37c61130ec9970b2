#pragma once
// The sound settings VosSet: four switches applied at once (music, system sounds, effects and
// voices, dialect or Mandarin voices), OK keeping them and Cancel switching back what was
// switched while the dialog was open. Constructing the object installs the handlers on the
// dialog's controls; destroying it removes them.
#include <cstddef>

namespace zq {

class Client;
class Control;

class SoundSettings {
 public:
  explicit SoundSettings(Client& client);
  ~SoundSettings();
  SoundSettings(const SoundSettings&) = delete;
  SoundSettings& operator=(const SoundSettings&) = delete;

  void VosSet_Form_Load();
  // Each showing: the switches show the values as they are now (the device may have switched
  // sound off since the last showing).
  void VosSet_Form_Activate();
  void VosSet_Command2_Click(size_t i);
  void VosSet_Command1_Click(size_t i);
  void VosSet_Command1_MouseMove(size_t i);
  void VosSet_Command2_MouseMove(size_t i);
  void VosSet_Form_MouseMove();

  // Option i in its second state: off for the three sound flags, Mandarin for the voices.
  bool inStateB(size_t i) const;

 private:
  // Switches option i and does what the switch means (music started or stopped, the plug-in
  // told of the effects switch, the voices' codes and folder).
  void flipOption(size_t i);
  void switchVoices();
  // Switch i shows the normal picture of its state, with the tag of it.
  void showOption(size_t i);
  int switchPicture(size_t i, bool stateB, bool hover) const;

  Client& c_;
};

}  // namespace zq
