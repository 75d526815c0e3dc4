# What the monitor windows share: the boxes about one drive (asked one at a time per window), the alarm
# short names; the probe of the connection rows (which tells of a serial device that does not open) and
# the views' frame rules.
drovane_add_logic_library(drovane_monitor_common_logic
    alarmmnemonic.cpp
    driveboxes.cpp
)
target_link_libraries(drovane_monitor_common_logic PUBLIC drovane_drive_logic drovane_ui_controls_logic platform_core platform_qtcore Kestrom lumeqa)

add_library(drovane_monitor_common STATIC
    monitorviewrules.cpp
    rowprobe.cpp
    windowboxes.cpp
)
target_include_directories(drovane_monitor_common PUBLIC ${DROVANE_APP_DIR})
target_link_libraries(drovane_monitor_common PUBLIC drovane_framework drovane_monitor_common_logic drovane_ui)
