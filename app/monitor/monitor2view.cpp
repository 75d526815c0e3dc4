#include "monitor/monitor2view.h"

CMonitor2View::CMonitor2View() = default;

CMonitor2View::~CMonitor2View() = default;
