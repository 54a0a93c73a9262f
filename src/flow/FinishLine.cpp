#include "flow/FinishLine.h"

namespace skystack {

SKY_DEFINE_TYPE(FinishLine) {}

}  // namespace skystack
