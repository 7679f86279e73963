// The imposition engine: how many finished pieces fit on each press sheet, the texts the panels
// show of it, and the layouts as geometry. Standard C++ only. Every public header of the engine
// in one include, for a unit that uses much of it; a unit that needs one piece includes that
// piece's header alone. What only the engine uses (the searches, the micrometre steps of the
// fit, the bound) stays in engine/detail/, which nothing outside the engine and its tests can
// reach.
//
//   catalogue.h  the press sheets as values, the standard five, the parent sheets
//   sheetrules.h what a press sheet of the shop's own may be
//   sheetrecord.h a press sheet's record as text: the one parser of its fields
//   sheettext.h  a press sheet written as --sheet text
//   utf8.h       text from outside checked as UTF-8
//   fit.h        the count, rest and usage rule on one sheet
//   job.h        one job, its settings and what makes it plausible
//   report.h     a job's figures on every sheet, once, and their panel texts
//   format.h     number texts
//   columns.h    the report's columns, for the command's outputs and the copy
//   geometry.h   blocks of pieces and the plain grid in millimetres
//   mixed.h      the best two-block layout
//   paper.h      the paper to order: sheets, weight and price
//   order.h      the order's numbers: their names, decimals, ranges and messages
//   methods.h    the ways of printing, one table: sides, plates, the halves and the turnover
//   cost.h       what printing costs by method at the shop's tariff, the cheapest sheet
//   optimal.h    the best guillotine layout on the sheet, with its cuts and its bound
//   anylayout.h  the best die-cut layout on the sheet, with the bound that proves it
//   layouts.h    a sheet's layouts on request
//   halves.h     the half a sheet printed by turn or tumble lays, and its backs
//   imposedsheet.h the customer's page on the sheet: placements, clips and trim marks
//   impose.h     the customer's pages on the sheet as a method prints them
//   cutsheet.h   the sheet as the cutter and the die maker take it (ppf.h, jdf.h, cff2.h write it)
#pragma once

#include "engine/anylayout.h"
#include "engine/catalogue.h"
#include "engine/columns.h"
#include "engine/cost.h"
#include "engine/fit.h"
#include "engine/format.h"
#include "engine/geometry.h"
#include "engine/halves.h"
#include "engine/impose.h"
#include "engine/cutsheet.h"
#include "engine/imposedsheet.h"
#include "engine/job.h"
#include "engine/layouts.h"
#include "engine/methods.h"
#include "engine/mixed.h"
#include "engine/order.h"
#include "engine/paper.h"
#include "engine/optimal.h"
#include "engine/report.h"
#include "engine/sheetrules.h"
#include "engine/sheetrecord.h"
#include "engine/sheettext.h"
#include "engine/utf8.h"
