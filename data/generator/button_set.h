// Button.kr's pictures: minimise, stay-on-top and exit (16 x 16, three
// looks), the five care buttons (48 x 28, four looks with a greyed disabled
// one) and the four game buttons (28 x 28, three looks), in the order of the
// offset table. Every look of a button keeps the normal look's silhouette.
#pragma once

#include <string>

#include "data/generator/canvas.h"

namespace gen {

bool writeButtonSet(const std::string& folder, std::string& error);

// Care button `which` (training, study, charm, praise, drink) in look 0..3
// (normal, pressed, hover, disabled), whole or in its lower layers, for a
// check of where its label stands.
enum class CareParts { Plate, PlateAndIcon, Whole };
bool careButton(int which, int look, CareParts parts, Canvas& c, std::string& error);

}  // namespace gen
