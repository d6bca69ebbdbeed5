// The check shared by the routines that need a legend started by legini.
#pragma once

// 0 when legini started a legend; otherwise warning 15 and 1.
int chkleg();
