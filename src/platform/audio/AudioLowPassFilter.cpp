#include "platform/audio/AudioLowPassFilter.h"

namespace sky {

SKY_DEFINE_TYPE(AudioLowPassFilter) {
    fields.Field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency);
    fields.Field("resonanceQ", &AudioLowPassFilter::resonanceQ);
}

}  // namespace sky
