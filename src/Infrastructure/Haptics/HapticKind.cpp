/*
 * Supplies one shared table that pairs each haptic pattern with its name.
 */
#include "Infrastructure/Haptics/HapticKind.h"

namespace Infrastructure {

const Engine::EnumTable<HapticKind>& HapticKindNames() {
    // Built on the first call, so code that runs during static initialisation can already use it;
    // later calls return the same table.
    static const Engine::EnumTable<HapticKind> names{
        {HapticKind::Selection, "Selection"},     {HapticKind::Success, "Success"},
        {HapticKind::Warning, "Warning"},         {HapticKind::Failure, "Failure"},
        {HapticKind::LightImpact, "LightImpact"}, {HapticKind::MediumImpact, "MediumImpact"},
        {HapticKind::HeavyImpact, "HeavyImpact"}, {HapticKind::RigidImpact, "RigidImpact"},
        {HapticKind::SoftImpact, "SoftImpact"},   {HapticKind::None, "None"},
    };
    return names;
}

}  // namespace Infrastructure
