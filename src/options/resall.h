// Restores every option default at velini and on reset("ALL").
#pragma once

void resall();
