// Prints every registered component and data-asset type with its fields, for content authors.
#include <cstdio>

#include "game/GameTypes.h"
#include "platform/app/EngineTypes.h"
#include "platform/core/TypeInfo.h"

int main() {
    // Both registrations must come before the loop, because the registry lists just the types that
    // have been registered.
    sky::RegisterEngineTypes();
    skystack::RegisterGameTypes();
    for (const sky::TypeInfo* type : sky::TypeRegistry::All()) {
        const char* category =
            type->GetCategory() == sky::TypeInfo::Category::DataAsset ? "asset" : "component";
        std::printf("%s %s%s\n", category, type->Name().c_str(),
                    type->IsAbstract() ? " (abstract)" : "");
        for (const sky::FieldInfo& field : type->Fields()) {
            std::printf("    %s: %s", field.name.c_str(), field.kind.c_str());
            // The range is optional and is added to the same line, so a field limited to 0 and 1
            // ends in " 0..1".
            if (field.range) std::printf(" %g..%g", field.range->min, field.range->max);
            std::printf("\n");
        }
    }
    return 0;
}
