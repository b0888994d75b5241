// The Leonardo table shared by every smoothsort instance, and the number
// instances of the sort.
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

const uint32_t LeonardoNumbers[46] = {
    1, 1, 3, 5, 9, 15, 25, 41,
    67, 109, 177, 287, 465, 753, 1219, 1973,
    3193, 5167, 8361, 13529, 21891, 35421, 57313, 92735,
    150049, 242785, 392835, 635621, 1028457, 1664079, 2692537, 4356617,
    7049155, 11405773, 18454929, 29860703, 48315633, 78176337, 126491971, 204668309,
    331160281, 535828591, 866988873, 1402817465, 2269806339u, 3672623805u,
};

template void SortNetwork<int>(int*, int, int);
template void SortNetwork<float>(float*, int, int);
template void SortNetwork<double>(double*, int, int);
template void SmoothSort<int>(int*, int, int);
template void SmoothSort<float>(float*, int, int);
template void SmoothSort<double>(double*, int, int);
