#include "_KTL_/NumMethods/LinearEquationsLUD.h"

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

LINEAR_EQUATIONS_LUD_INSTANCES(template, double)
LINEAR_EQUATIONS_LUD_INSTANCES(template, float)
