// The maker's notice at the foot of the info dialog: two copyright lines,
// then the maker's web address (makerWebAddress, app/data_file.h, which the
// missing-file warning shows too). Change the maker's details here and there.
#pragma once

#define MAKER_COPYRIGHT_LINE_1 "Copyright (C) 2026 Rindoma"
#define MAKER_COPYRIGHT_LINE_2 "All rights reserved."
