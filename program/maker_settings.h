// The maker's details, kept in one place: the info dialog shows them at its
// foot, the greeting and the ending name the maker, and the missing-file
// warning points players to the web address.
#pragma once

#define MAKER_WEB_ADDRESS "https://kerulino.example.org/"
#define MAKER_NAME "Rindoma"
#define MAKER_COPYRIGHT_LINE_1 "Copyright (C) 2026 " MAKER_NAME
#define MAKER_COPYRIGHT_LINE_2 "All rights reserved."
