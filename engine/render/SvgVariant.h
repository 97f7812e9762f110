#pragma once
// One vehicle drawing serves every picture the game shows of that vehicle: as delivered, while
// each part is being taken off, the bare body, and repaired. The drawing keeps one top-level
// group per part (id="engine", "battery", "rims", "brakes", "windows", "fluid", "body") plus
// id="rust" (dents, patches, cracks) and id="shine" (clean highlights); a variant is the same
// text with some of those groups switched off through display="none", which nanosvg honours.
//
// Sprite keys name a variant after an '@': "vehicle_sedan@damaged_rims". The variants are
//   damaged          every part, rust shown, shine hidden
//   damaged_battery  engine off (the battery is the part being detached)
//   damaged_rims     engine and battery off
//   damaged_brakes   ... and the rims off
//   damaged_windows  ... and the brakes off
//   damaged_oil      ... and the windows off
//   damaged_body     only the body, rust shown
//   repaired         every part, rust hidden, shine shown
// An empty variant means the drawing exactly as authored.
#include <optional>
#include <string>
#include <string_view>

namespace rm {

// The text of `svgText` with the groups of `variant` hidden and the others shown. Groups that
// the drawing lacks are skipped quietly, so a drawing without a rust layer still works. An
// unknown variant returns the text unchanged and logs a warning ("Unknown SVG variant ...");
// ask isKnownSvgVariant first when the caller must tell the two apart.
std::string applySvgVariant(const std::string& svgText, std::string_view variant);

// True for the eight names above and for the empty variant.
bool isKnownSvgVariant(std::string_view variant);

// "vehicle_sedan@damaged" -> {"vehicle_sedan", "damaged"}; a key without '@' has an empty
// variant. Only the first '@' splits.
struct SvgVariantKey {
    std::string_view asset;
    std::string_view variant;
};
SvgVariantKey splitSvgVariantKey(std::string_view spriteKey);

} // namespace rm
