// The display format of the analog-input block's floating-point values that follow the output's
// decimal point: a value beyond ±999999999 shows with significant digits, any other with a fixed
// number of decimals.
#pragma once

#include "frame/item_ids.h"

class VariableCall;

// After the type's "%G" formats: the format string is preset to "%G"; `watched` is fetched and
// tested `> 999999999`, then fetched again and tested `< -999999999` (the g family where one
// holds, else the f family); `func1_AI_out_decimal_point` is fetched once and compared with 0 to 7
// in this order; the chosen text is put as the display format. The edit format stays "%G".
//
//   decimal point   0     1     2     3     4     5     6     7     other
//   g family        .1g   .2g   .3g   .4g   .5g   .6g   .7g   .8g   8.4g
//   f family        .0f   .1f   .2f   .3f   .4f   .5f   .6f   .7f   7.4f
void decimalPointDisplayFormat(VariableCall& v, item::Id watched);
