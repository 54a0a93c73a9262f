#include "flow/Celebrate.h"


namespace skystack {

SKY_DEFINE_TYPE(Celebrate) {}

void Celebrate::OnFirstFrame() {
}

void Celebrate::StartCelebration() {
}

}  // namespace skystack
