#include "C4D/CoreStartUp.h"

#include "Scene/Modules/Lib/Lib.h"
#include "Scene/Modules/Opt/OptionsIO.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "system/WndGx/WndGx.h"

void CoreStartUp()
{
    s_cell_table.Alloc(64);
    s_gcelltable.Alloc(64);
    RegisterCells();
    g_c4options.MoveObj(new s_C4Options());
    g_opt.MoveObj(new Opt());
    LoadOptions(g_c4options, g_opt);
    WndGx::StartUp();
}

void CoreShutDown()
{
    SaveOptions(g_c4options, g_opt);
    WndGx::ShutDown();
    if (s_lib_root.IsObj())
        s_lib_root.ResetObj();
    if (g_opt.IsObj())
        g_opt.ResetObj();
    if (g_c4options.IsObj())
        g_c4options.ResetObj();
}
