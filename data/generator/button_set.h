// Button.kr's pictures: minimise, stay-on-top and exit (16 x 16, three
// looks), the five care buttons (48 x 28, four looks with a greyed disabled
// one) and the four game buttons (28 x 28, three looks), in the order of the
// offset table. Every look of a button keeps the normal look's silhouette.
#pragma once

#include <string>

namespace gen {

bool writeButtonSet(const std::string& folder, std::string& error);

}  // namespace gen
