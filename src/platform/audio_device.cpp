/*
 * Converts attenuation to amplitude gain; -600, or -6 dB, gives about 0.501.
 */
#include "platform/audio_device.h"

#include <cmath>

namespace zq {

double attenuationGain(int hundredthsOfDb) { return std::pow(10.0, hundredthsOfDb / 2000.0); }

}  // namespace zq
