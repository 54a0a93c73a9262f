/*
 * Registers the probes' fields by name, so that content and tests can fill them without setters.
 */
#include "support/ContentProbes.h"

namespace sky::test {

SKY_DEFINE_TYPE(KindsProbe) {
    // Each Range call follows the field it limits, so the order of the chain matters: 0 to 1 goes
    // with share, 1 to 8 with steps. The defaults, 0.5 and 1, lie inside those ranges.
    fields.Field("flag", &KindsProbe::flag)
        .Field("count", &KindsProbe::count)
        .Field("speed", &KindsProbe::speed)
        .Field("share", &KindsProbe::share)
        .Range(0, 1)
        .Field("steps", &KindsProbe::steps)
        .Range(1, 8)
        .Field("label", &KindsProbe::label)
        .Enum("mode", &KindsProbe::mode, {{"Idle", Mode::Idle}, {"Fast", Mode::Fast}})
        .Field("offset", &KindsProbe::offset)
        .Field("point", &KindsProbe::point)
        .Field("turn", &KindsProbe::turn)
        .Field("tint", &KindsProbe::tint)
        .Field("numbers", &KindsProbe::numbers)
        .Field("names", &KindsProbe::names)
        .Field("target", &KindsProbe::target)
        .Field("peer", &KindsProbe::peer)
        .Field("prefab", &KindsProbe::prefab)
        .Field("asset", &KindsProbe::asset)
        .Field("targets", &KindsProbe::targets);
}

SKY_DEFINE_TYPE(ProbeAsset) {
    fields.Field("value", &ProbeAsset::value)
        .Field("others", &ProbeAsset::others)
        .Field("prefab", &ProbeAsset::prefab);
}

// madeOn is not registered; its member initialiser fills it on the constructing thread.
SKY_DEFINE_TYPE(ThreadProbe) {}

}  // namespace sky::test
