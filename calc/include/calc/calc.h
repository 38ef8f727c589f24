// SPDX-License-Identifier: MIT
// The progression calculator: reading numbers from entry texts, the n-th term
// and the sum, and the printed lines that show them. No windowing code here.
#pragma once

#include "calc/number_reading.h"
#include "calc/printed_lines.h"
#include "calc/term_and_sum.h"
