// Ids of the language library's strings that the program looks up by id.
#pragma once

#include <array>
#include <cstdint>

namespace drovane {

inline constexpr std::uint32_t kIdsMainFrameTitle = 10128; // title of the main window
inline constexpr std::uint32_t kIdsNoMessageText = 14182;  // "%d": a message id without a text
inline constexpr std::uint32_t kIdsNumberError = 14183;    // "%d": a number shown as an error
inline constexpr std::uint32_t kIdsFileNotFound = 14185;   // a file to open is missing; caption of 14939
inline constexpr std::uint32_t kIdsOpenFailed = 14939;     // the file chosen in File Open was not opened
inline constexpr std::uint32_t kIdsCsvCaption = 14940;     // caption of 14941
inline constexpr std::uint32_t kIdsCsvQuestion = 14941;    // asked before saving under .CSV
inline constexpr std::uint32_t kIdsAlreadyRunning = 14942; // a second instance ends
inline constexpr std::uint32_t kIdsOpenFilter = 14945;     // File Open's own filters, each "name|patterns|"
inline constexpr std::uint32_t kIdsSaveFilterTail = 14946; // after Save As's filter: "|name|patterns||"
inline constexpr std::uint32_t kIdsFileNewBefore = 15432;  // File New description: before the item text
inline constexpr std::uint32_t kIdsFileNewAfter = 15433;   // and after it
inline constexpr std::uint32_t kIdsAllFiles = 15445;       // name of the all-files filter
// The parameter chooser and the property page.
inline constexpr std::uint32_t kIdsChooserReadDrive = 10838;      // the read choice's caption
inline constexpr std::uint32_t kIdsChooserReadAdapter = 10839;    // the same with connection target 2
inline constexpr std::uint32_t kIdsChooserTableFailed = 14194;    // the drive's table does not load
inline constexpr std::uint32_t kIdsChooserTemplates = 14962;      // the name of the template filter
inline constexpr std::uint32_t kIdsChooserNoChoice = 14186;       // OK without a choice
inline constexpr std::uint32_t kIdsChooserAdapterUnknown = 14200; // "%d": as 14199, connection target 2
inline constexpr std::uint32_t kIdsPropertyNoCapacity = 10837;    // no voltage or capacity list
inline constexpr std::uint32_t kIdsPropertyInitialSet = 19048;    // asked before the initial set changes
inline constexpr std::uint32_t kIdsPropertyVoltage = 19049;       // asked before the voltage class changes
inline constexpr std::uint32_t kIdsPropertyCapacity = 19050;      // asked before the capacity changes
inline constexpr std::uint32_t kIdsPropertyVoltageRefused = 19052;
inline constexpr std::uint32_t kIdsPropertyCapacityRefused = 19053;
inline constexpr std::uint32_t kIdsNoInverterType = 23065; // File New has no enabled inverter type
inline constexpr std::uint32_t kIdsNoMemory = 23040;       // the work area cannot be allocated
inline constexpr std::uint32_t kIdsAppTitle = 57344;       // caption of the program's own boxes
inline constexpr std::uint32_t kIdsLanguageTag = 65000;    // "CHS" in the Chinese library

// The progress dialog.
inline constexpr std::uint32_t kIdsProgressClose = 15437;      // Cancel's label once the job is done
inline constexpr std::uint32_t kIdsProgressDone = 15438;       // the message once the job is done
inline constexpr std::uint32_t kIdsProgressCancelling = 15439; // after Cancel, while the job stops
inline constexpr std::uint32_t kIdsProgressGivenUp = 15498;    // a cancelled job did not stop in time

// The information window and the comparison.
inline constexpr std::uint32_t kIdsInfoRange = 14842; // "%s": line 2, the range or help text
inline constexpr std::uint32_t kIdsCompareNoChoice =
    14186; // neither the drive nor a file chosen (shared text)
inline constexpr std::uint32_t kIdsCompareNotParamFile = 14188;  // the browsed file is no .FPC file
inline constexpr std::uint32_t kIdsCompareFileMissing = 14189;   // the file to compare with does not open
inline constexpr std::uint32_t kIdsComparePrinterFailed = 14103; // the compare window has no printer
inline constexpr std::uint32_t kIdsCompareUntitled = 14208;      // the title of a set without file name
inline constexpr std::uint32_t kIdsCompareColumnCode = 14819;    // list column: the code
inline constexpr std::uint32_t kIdsCompareRunning = 15383;       // the window's caption during a run
inline constexpr std::uint32_t kIdsCompareReading = 15384;       // the status during a run
inline constexpr std::uint32_t kIdsCompareFileFailed = 15387;    // the file to compare with cannot be read
inline constexpr std::uint32_t kIdsCompareDriveFailed = 15388;   // the drive cannot be read
inline constexpr std::uint32_t kIdsCompareHeading = 15390;       // "%s", "%s": the set and the other side
inline constexpr std::uint32_t kIdsCompareColumnSource = 15391;  // list column: the set's value
inline constexpr std::uint32_t kIdsCompareColumnTarget = 15392;  // list column: the other side's value
inline constexpr std::uint32_t kIdsCompareOtherType = 15393;     // the title of a set of another type
inline constexpr std::uint32_t kIdsCompareWindowFailed = 15394;  // the compare window cannot be made
inline constexpr std::uint32_t kIdsCompareDone = 15469;          // "%d": the differences found
inline constexpr std::uint32_t kIdsComparePrintLine = 15475;     // "%s" x3: a printed difference
inline constexpr std::uint32_t kIdsCompareNoMemory = 19101;      // the other set cannot be made
// The tabbed compare page: the names of its two tabs, and the text of each.
inline constexpr std::uint32_t kIdsComparePageFile = 19004;        // tab 1: a file
inline constexpr std::uint32_t kIdsComparePageDrive = 19005;       // tab 0: the connected drive
inline constexpr std::uint32_t kIdsComparePageAdapter = 19010;     // tab 0 under connection target 2
inline constexpr std::uint32_t kIdsComparePageFileText = 19011;    // what the file tab does
inline constexpr std::uint32_t kIdsComparePageAdapterText = 19012; // what tab 0 does under target 2
inline constexpr std::uint32_t kIdsComparePageDriveText = 19013;   // what tab 0 does

// The main frame.
inline constexpr std::uint32_t kIdsToolBarTitle = 10810;     // window title of the toolbar
inline constexpr std::uint32_t kIdsAlarmMonitorOpen = 10817; // "%d": a drive's alarm, the monitor is open
inline constexpr std::uint32_t kIdsCloseTrialRunFirst =
    10853; // the main window stays while a trial run is open
inline constexpr std::uint32_t kIdsCheckSwitchedOff = 11800;    // connection checking has been switched off
inline constexpr std::uint32_t kIdsInfoWindowFailed = 14161;    // the information window cannot be created
inline constexpr std::uint32_t kIdsTraceAlreadyOpen = 14412;    // one trace window at a time
inline constexpr std::uint32_t kIdsAlarmOpenMonitor = 14413;    // "%d": a drive's alarm, open the monitor?
inline constexpr std::uint32_t kIdsEntryState = 14420;          // + state 0..3: a row's connection state
inline constexpr std::uint32_t kIdsEntryStateOther = 14424;     // a state outside 0..3
inline constexpr std::uint32_t kIdsConnectionRow = 14425;       // "%d": the row before its state text
inline constexpr std::uint32_t kIdsDriveAccessQuestion = 14430; // asked before a trace takes the link
inline constexpr std::uint32_t kIdsTraceTitle = 14270;          // the title of every trace window
inline constexpr std::uint32_t kIdsAlarmRow = 14452;            // "%d": the alarm pane's text
inline constexpr std::uint32_t kIdsHelpFile = 65003;            // the help file's name in the program folder
inline constexpr std::uint32_t kIdsHelpMissing = 65004;         // the help file cannot be opened

// The trace: settings file, scope settings and source catalogue.
inline constexpr std::uint32_t kIdsTraceUnitBase = 13999;         // + unit number 1..25: the unit's text
inline constexpr std::uint32_t kIdsTraceStationChanged = 10845;   // a traced station is gone or changed type
inline constexpr std::uint32_t kIdsTraceSettingsNoFile = 14178;   // WAVOMAT.SIT neither read nor created
inline constexpr std::uint32_t kIdsTraceSettingsRepaired = 14179; // WAVOMAT.SIT held settings that clash
inline constexpr std::uint32_t kIdsTraceSettingsNotSaved = 14180; // WAVOMAT.SIT missing or not writable
inline constexpr std::uint32_t kIdsTraceScalingFailed = 14196;    // "%d": a row's scaling value unread
inline constexpr std::uint32_t kIdsTraceRowTypeUnknown = 14199;   // "%d": a row's inverter type unknown
inline constexpr std::uint32_t kIdsTraceUnitListMissing = 14209;  // grpydim.csv is missing
inline constexpr std::uint32_t kIdsDriveStatus8 = 14963;          // a drive answered with status 8

// The trace view and its plot.
inline constexpr std::uint32_t kIdsTraceSettingsCaption = 14391; // the trace settings sheet
inline constexpr std::uint32_t kIdsTraceKeepShown = 10834;       // data on show: OK new traces, Cancel keep
inline constexpr std::uint32_t kIdsTraceApplyDrops = 14202;      // applying settings drops the data on show
inline constexpr std::uint32_t kIdsTraceGraphTab = 14912;        // the first tab; + 1 the second
inline constexpr std::uint32_t kIdsTraceMeasureTab = 14913;
inline constexpr std::uint32_t kIdsTraceNoProgramFolder = 14144; // "%s": the folder that could not be told
inline constexpr std::uint32_t kIdsTraceNewFileName = 14921;     // the file name of a trace not saved
inline constexpr std::uint32_t kIdsTraceStopped = 15458;         // status text: no trace runs
inline constexpr std::uint32_t kIdsTraceFromFile = 15459;        // status text: the data come from a file
inline constexpr std::uint32_t kIdsTraceBitOn = 15463;           // a digital read-out at level 1
inline constexpr std::uint32_t kIdsTraceBitOff = 15464;          // a digital read-out at level 0
inline constexpr std::uint32_t kIdsTracePlotFont = 14400;        // face of the plot's axis texts
inline constexpr std::uint32_t kIdsTracePlotFailed =
    14147; // "%d": the plot refused to draw (set-up or print)
inline constexpr std::uint32_t kIdsTraceNoBitArrays = 14181; // a digital channel has no samples
// The trace's acquisition.
inline constexpr std::uint32_t kIdsTraceNoTriggerSource = 14141;     // no trigger source, or one unknown
inline constexpr std::uint32_t kIdsTraceMixedTriggerSources = 14142; // analog and digital trigger sources
inline constexpr std::uint32_t kIdsTraceNoChannelAfterApply = 14143; // no channel to trigger on
inline constexpr std::uint32_t kIdsTraceArmFailed = 14145;           // the drive could not be armed
inline constexpr std::uint32_t kIdsTraceStopFailed = 14146;          // the drive's trace did not stop
inline constexpr std::uint32_t kIdsTraceErrorStopped = 14148;        // after an error text: the trace ended
inline constexpr std::uint32_t kIdsTraceCaptureError = 14149;        // "%s" text, "%d" "%d" status bytes
inline constexpr std::uint32_t kIdsTraceSeparationFailed = 14150;    // the digital bits cannot be separated
inline constexpr std::uint32_t kIdsTraceStationsNotStopped = 14151;  // a station's trace did not stop
inline constexpr std::uint32_t kIdsTraceNoFolder = 14171;            // the program folder cannot be told
inline constexpr std::uint32_t kIdsTraceNoFolderAgain = 14172;       // the same, just before the links
inline constexpr std::uint32_t kIdsTraceLinkFailed = 14173;          // links or trace parameters failed
inline constexpr std::uint32_t kIdsTraceSampleLimit = 14176;         // the sample area is full
inline constexpr std::uint32_t kIdsTraceChannelCount = 14920;        // no channel, or too many
inline constexpr std::uint32_t kIdsTraceNoTriggerCapability = 10836; // the drive type has no triggered trace
inline constexpr std::uint32_t kIdsTraceCaptureFileName = 14392;     // the print name of a capture
inline constexpr std::uint32_t kIdsTraceCaptureTimeFormat = 14330;   // strftime format of a capture's time
inline constexpr std::uint32_t kIdsTraceRunning = 15457;             // status text: running, or triggered
inline constexpr std::uint32_t kIdsTraceWaitingTrigger = 15496;      // status text: armed
inline constexpr std::uint32_t kIdsTraceTriggerStatus4 = 15497;      // status text: the drive records
inline constexpr std::uint32_t kIdsTraceStartErrorBase = 46028;      // + start error 100..104 - 100
inline constexpr std::uint32_t kIdsTraceFinished = 46042;            // the trace has ended

// The trace settings pages.
inline constexpr std::uint32_t kIdsTraceKindUnused = 15460;      // source page: channel not used; + 1, + 2
inline constexpr std::uint32_t kIdsTraceSummaryUnused = 14320;   // summary page: channel not used
inline constexpr std::uint32_t kIdsTraceSummaryAnalog = 15446;   // summary page: analog channel
inline constexpr std::uint32_t kIdsTraceSummaryDigital = 15447;  // summary page: digital channel
inline constexpr std::uint32_t kIdsTraceConditionNone = 15452;   // trigger conditions 0..4: + condition
inline constexpr std::uint32_t kIdsTraceLevelOutOfRange = 14211; // "%s" "%s": the level's minimum, maximum

// The sheet windows.
inline constexpr std::uint32_t kIdsSheetFontFace = 14468;         // face of the sheets' 9-point font
inline constexpr std::uint32_t kIdsSheetClose = 15443;            // the Close button of a sheet view
inline constexpr std::uint32_t kIdsConnectionLabel = 15488;       // label of the connection combo
inline constexpr std::uint32_t kIdsSingleConnectionLabel = 10844; // the same with the single-row target
inline constexpr std::uint32_t kIdsDriveBusy = 10807;             // the drive shown is busy: no change
inline constexpr std::uint32_t kIdsTuningRunning = 28042;         // auto-tuning runs: no change

// The function-code page: the grid's format text and headings, the category tree's items, the context
// menu and the information button's refusal.
inline constexpr std::uint32_t kIdsChartFormat = 27500;      // titles and widths of the grid's 12 columns
inline constexpr std::uint32_t kIdsChartValueHead = 14820;   // column 4's title
inline constexpr std::uint32_t kIdsChartCompareHead = 14845; // column 4's title beside a comparison
inline constexpr std::uint32_t kIdsChartRunWrite = 14812;    // column 8: may be written while running
inline constexpr std::uint32_t kIdsChartStopWrite = 14813;   // column 8: written only when stopped
inline constexpr std::uint32_t kIdsChartAll = 28000;
inline constexpr std::uint32_t kIdsChartFunctions = 28001;
inline constexpr std::uint32_t kIdsChartList1 = 28043; // the three custom lists
inline constexpr std::uint32_t kIdsChartList2 = 28044;
inline constexpr std::uint32_t kIdsChartList3 = 28045;
inline constexpr std::uint32_t kIdsChartDiffers = 28046; // codes off their default
inline constexpr std::uint32_t kIdsChartLetters = 28047;
inline constexpr std::uint32_t kIdsChartLetterS = 28048;
inline constexpr std::uint32_t kIdsChartLetterM = 28049;
inline constexpr std::uint32_t kIdsChartCompared = 28064;
inline constexpr std::uint32_t kIdsChartFound = 28065;
inline constexpr std::uint32_t kIdsChartLetterW = 28066;
inline constexpr std::uint32_t kIdsChartLetterX = 28067;
inline constexpr std::uint32_t kIdsChartLetterZ = 28068;
inline constexpr std::uint32_t kIdsChartLists = 28070;
inline constexpr std::uint32_t kIdsChartChanged = 28073;
inline constexpr std::uint32_t kIdsChartGroupSeparator = 32885; // after a group's letter in its label
inline constexpr std::uint32_t kIdsChartMenuDefault = 28017;
inline constexpr std::uint32_t kIdsChartMenuRemove = 28019;
inline constexpr std::uint32_t kIdsChartNoCode = 14191; // the information button without a current code

// The motor auto-tuning page: tab captions, grid headings, the start, the stop and the drive check.
inline constexpr std::uint32_t kIdsTuningCaption = 27506;  // the first page's tab
inline constexpr std::uint32_t kIdsTuningCaption2 = 27507; // the second page's tab
inline constexpr std::uint32_t kIdsTuningHeadName = 28021;
inline constexpr std::uint32_t kIdsTuningHeadBefore = 28022;
inline constexpr std::uint32_t kIdsTuningHeadAfter = 28023;
inline constexpr std::uint32_t kIdsTuningStartAsk = 28029;   // OK and Cancel
inline constexpr std::uint32_t kIdsTuningLinkFailed = 28039; // a transfer failed
inline constexpr std::uint32_t kIdsTuningStopped = 28040;
inline constexpr std::uint32_t kIdsTuningUnsupportedSame = 28069; // series of the document's kind
inline constexpr std::uint32_t kIdsTuningNoMode = 28071;
inline constexpr std::uint32_t kIdsTuningNeedsLoader = 28072;      // y99 0 or 1 with a PC run
inline constexpr std::uint32_t kIdsTuningNotTaken = 28074;         // the drive refused the mode
inline constexpr std::uint32_t kIdsTuningNeedsKeypad = 28075;      // y99 2 or 3 with a keypad run
inline constexpr std::uint32_t kIdsTuningUnsupportedOther = 28076; // series of another kind
inline constexpr std::uint32_t kIdsTuningNoDrive = 33102;          // u96 not read; shown with OK

// The drive monitor.
inline constexpr std::uint32_t kIdsMonitorCaption = 12292;   // the caption of its sheet
inline constexpr std::uint32_t kIdsMonitorClose = 12304;     // its Close button
inline constexpr std::uint32_t kIdsMonitorNotProbed = 14420; // status: the drive's row is not probed
inline constexpr std::uint32_t kIdsMonitorNoAnswer = 14421;  // status: the read failed or the drive is absent
inline constexpr std::uint32_t kIdsMonitorConnected = 14422; // status: read and shown
inline constexpr std::uint32_t kIdsDriveNoAnswerRetry = 43332; // Retry/Cancel: a monitor page's read failed

// The trial run.
inline constexpr std::uint32_t kIdsDriveReadFailed = 10997; // Retry/Cancel: the drive's data cannot be read
inline constexpr std::uint32_t kIdsTrialFrequencyRange = 10998; // the frequency is out of range
inline constexpr std::uint32_t kIdsTrialCodeMissing = 43335;    // the settings lack a code the read needs

// The parameter set and document.
inline constexpr std::uint32_t kIdsEmptyField = 15487;             // filler of a new set's texts (short)
inline constexpr std::uint32_t kIdsSettingRange = 14816;           // "%d", "%d": a code's setting range
inline constexpr std::uint32_t kIdsTransferMark = 14817;           // "%d", "%s": a code's transfer failed
inline constexpr std::uint32_t kIdsCodeReadOnly = 23041;           // the code is read-only
inline constexpr std::uint32_t kIdsCodeNotWritable = 23042;        // the code cannot be written now
inline constexpr std::uint32_t kIdsCloseDefaultName = 15421;       // the close dialog's file name at start
inline constexpr std::uint32_t kIdsCloseQuestion = 15422;          // "%s": the document was changed
inline constexpr std::uint32_t kIdsCloseSaveNote = 15425;          // note when saving is proposed
inline constexpr std::uint32_t kIdsCloseNoSaveNote = 15426;        // note when saving is not proposed
inline constexpr std::uint32_t kIdsCloseReconfirm = 15427;         // closing without saving, once more
inline constexpr std::uint32_t kIdsCloseWriteNote = 10840;         // note on writing to the drive
inline constexpr std::uint32_t kIdsCloseWriteBox = 10842;          // the write check box
inline constexpr std::uint32_t kIdsDriveStatus8Write = 14964;      // status 8 before a write
inline constexpr std::uint32_t kIdsSeriesMismatchWrite = 43021;    // the drive's series is not the set's
inline constexpr std::uint32_t kIdsModelReadFailed = 43022;        // the drive's model could not be read
inline constexpr std::uint32_t kIdsCapacityDiffers = 43024;        // same voltage class, other capacity
inline constexpr std::uint32_t kIdsVoltageDiffers = 43025;         // same capacity, other voltage class
inline constexpr std::uint32_t kIdsModelDiffers = 43026;           // capacity and voltage class differ
inline constexpr std::uint32_t kIdsModelReadFailedAdapter = 43028; // the same through the copy adapter
inline constexpr std::uint32_t kIdsSeriesMismatchRead = 43336;     // the drive's series is not the set's

// The parameter view: its drive commands, the initialisation, the print header and the tuning pages.
inline constexpr std::uint32_t kIdsWriteAllConfirm = 19021;       // OK/Cancel: write every code
inline constexpr std::uint32_t kIdsWriteChangedConfirm = 19022;   // OK/Cancel: write the changed codes
inline constexpr std::uint32_t kIdsWriteAllAdapter = 19035;       // the same through the copy adapter
inline constexpr std::uint32_t kIdsWriteDifferingConfirm = 19047; // OK/Cancel: write codes off default
inline constexpr std::uint32_t kIdsModelPreWriteFailed = 43027;   // the model data could not be written
inline constexpr std::uint32_t kIdsInitConfirm = 15490;           // OK/Cancel: initialise the drive
inline constexpr std::uint32_t kIdsInitCodeMissing = 14100;       // the set lacks the initialisation code
inline constexpr std::uint32_t kIdsInitStatusFailed = 15491;      // the busy drive's status read failed
inline constexpr std::uint32_t kIdsInitStillBusy = 15492;         // OK/Cancel: the drive is still busy
inline constexpr std::uint32_t kIdsInitGivenUp = 15493;           // the wait was given up
inline constexpr std::uint32_t kIdsPrintFontFace = 14400;         // face of the printed list (shared)
inline constexpr std::uint32_t kIdsPrintTitle = 15465;            // "%s": the list's title line
inline constexpr std::uint32_t kIdsPrintSubtitle = 15466;         // "%s": the line below the title
inline constexpr std::uint32_t kIdsPrintSubtitleText = 15468;     // what 15466 is filled with
inline constexpr std::uint32_t kIdsPrintModel = 15494;            // "%s": the set's model code
inline constexpr std::uint32_t kIdsPrintModelCompared = 15495;    // "%s", "%s": the set's and the other's
inline constexpr std::uint32_t kIdsTuningPage1 = 27506;           // caption of the first tuning page
inline constexpr std::uint32_t kIdsTuningPage2 = 27507;           // caption of the second tuning page

// The communication settings and the connection list.
inline constexpr std::uint32_t kIdsConnectionGridFormat = 27501; // the connection grid's columns
inline constexpr std::uint32_t kIdsConnectionReadFailed = 10800; // the connection file cannot be read
inline constexpr std::uint32_t kIdsConnectionRowRefused = 10801; // the table refused a row
inline constexpr std::uint32_t kIdsConnectionSaveFailed = 10804; // the connection file cannot be written
inline constexpr std::uint32_t kIdsConnectionDuplicate = 10806;  // two rows with one station
inline constexpr std::uint32_t kIdsConnectionTraceOpen = 10808;  // Yes/No: edit with a trace or history open
inline constexpr std::uint32_t kIdsConnectionChangeTrace =
    10809;                                                      // no other drive with a trace or history open
inline constexpr std::uint32_t kIdsConnectionDeleteRow = 10815; // "%d": OK/Cancel, delete the row
inline constexpr std::uint32_t kIdsConnectionReplaceFile = 10819; // Yes/No: replace a file read in part
inline constexpr std::uint32_t kIdsStationRange = 14128;          // a station is 1..255 (kIdsValueRefused)
inline constexpr std::uint32_t kIdsCloseDocumentsFirst = 14210;   // no connection change with documents open

// The framework's spare dialogs and the connection toolbar.
inline constexpr std::uint32_t kIdsConnChangeTitle = 10431;    // window text of the connection toolbar
inline constexpr std::uint32_t kIdsCsvFilter = 10818;          // the CSV file dialog's filter
inline constexpr std::uint32_t kIdsGearRatio = 14701;          // what the gear-ratio dialog asks for
inline constexpr std::uint32_t kIdsPulseRatio = 14702;         // the same for kind 2
inline constexpr std::uint32_t kIdsValueOutOfRange = 15380;    // a value dialog's entry is refused
inline constexpr std::uint32_t kIdsValueLabel = 15434;         // the value dialog's label
inline constexpr std::uint32_t kIdsValueCaption = 15435;       // the value dialog's caption
inline constexpr std::uint32_t kIdsPasswordWrong = 15436;      // the password typed is not the one
inline constexpr std::uint32_t kIdsPasswordLocked = 15483;     // the expected password cannot be matched
inline constexpr std::uint32_t kIdsPasswordLockMarker = 15484; // expected text that marks such a lock
// The trace document: saving, loading, the CSV export and the printout.
inline constexpr std::uint32_t kIdsTraceBusyClose = 14136;       // close or save refused while a trace runs
inline constexpr std::uint32_t kIdsTraceOtherExtension = 14137;  // saved as .WVF under another extension
inline constexpr std::uint32_t kIdsTraceCsvNotOpened = 14138;    // the CSV file cannot be written
inline constexpr std::uint32_t kIdsTraceSaveRunning = 14139;     // save refused while a trace runs
inline constexpr std::uint32_t kIdsTraceNothingToSave = 14140;   // no samples to save
inline constexpr std::uint32_t kIdsTraceNoStatusArea = 14169;    // the status buffer cannot be had
inline constexpr std::uint32_t kIdsTraceLoadDamaged = 14167;     // "%s": a .WVF file is damaged
inline constexpr std::uint32_t kIdsTraceLoadTooMany = 14168;     // "%d" file samples, "%d" room
inline constexpr std::uint32_t kIdsTraceSaveFailed = 14166;      // "%s": the file cannot be written
inline constexpr std::uint32_t kIdsTraceNoSampleArea = 46030;    // the sample area cannot be had
inline constexpr std::uint32_t kIdsTraceWindowOnlyAsk = 14880;   // OK/Cancel: save the visible window only
inline constexpr std::uint32_t kIdsTraceAskToSave = 46043;       // "%s": Yes/No/Cancel, save the trace
inline constexpr std::uint32_t kIdsTraceUntitled = 61443;        // a document without a title
inline constexpr std::uint32_t kIdsTraceTimeStampFormat = 14331; // strftime format of a file's time
inline constexpr std::uint32_t kIdsTraceCopied = 65002;          // the plot went to the clipboard
// CSV export lines, each a format of the value(s) the export names.
inline constexpr std::uint32_t kIdsTraceCsvTriggeredTitle = 14271;
inline constexpr std::uint32_t kIdsTraceCsvKind = 14351;
inline constexpr std::uint32_t kIdsTraceCsvWord4 = 14352;
inline constexpr std::uint32_t kIdsTraceCsvTrigKnown = 14353;
inline constexpr std::uint32_t kIdsTraceCsvTrigIndex = 14354;
inline constexpr std::uint32_t kIdsTraceCsvTrigChannel = 14355;
inline constexpr std::uint32_t kIdsTraceCsvAxisHeading = 14356;
inline constexpr std::uint32_t kIdsTraceCsvXUnit = 14357;
inline constexpr std::uint32_t kIdsTraceCsvPeriod = 14358;
inline constexpr std::uint32_t kIdsTraceCsvSpan = 14359;
inline constexpr std::uint32_t kIdsTraceCsvSpanTenth = 14360;
inline constexpr std::uint32_t kIdsTraceCsvSettingsHeading = 14361;
inline constexpr std::uint32_t kIdsTraceCsvAnalogCount = 14362;
inline constexpr std::uint32_t kIdsTraceCsvDigitalCount = 14363;
inline constexpr std::uint32_t kIdsTraceCsvChannelKind = 14364;
inline constexpr std::uint32_t kIdsTraceCsvSource = 14365;
inline constexpr std::uint32_t kIdsTraceCsvFileNo = 14367;
inline constexpr std::uint32_t kIdsTraceCsvTrigSource = 14368;
inline constexpr std::uint32_t kIdsTraceCsvTrigCond = 14369;
inline constexpr std::uint32_t kIdsTraceCsvTrigMode = 14370;
inline constexpr std::uint32_t kIdsTraceCsvTrigLevel = 14371;
inline constexpr std::uint32_t kIdsTraceCsvTrigEdge = 14372;
inline constexpr std::uint32_t kIdsTraceCsvPeriodCode = 14373;
inline constexpr std::uint32_t kIdsTraceCsvTrigPosition = 14374;
inline constexpr std::uint32_t kIdsTraceCsvTimeBase = 14375;
inline constexpr std::uint32_t kIdsTraceCsvAmplitude = 14376;
inline constexpr std::uint32_t kIdsTraceCsvBias = 14377;
inline constexpr std::uint32_t kIdsTraceCsvDataHeading = 14378;
inline constexpr std::uint32_t kIdsTraceCsvSampleCount = 14379;
inline constexpr std::uint32_t kIdsTraceCsvTimeHeading = 14380;
inline constexpr std::uint32_t kIdsTraceCsvStation = 14381;
inline constexpr std::uint32_t kIdsTraceCsvAnalogColumn = 14382;
inline constexpr std::uint32_t kIdsTraceCsvDigitalColumn = 14383;
inline constexpr std::uint32_t kIdsTraceCsvNameHeading = 14384;
inline constexpr std::uint32_t kIdsTraceCsvStationHeading = 14386;
inline constexpr std::uint32_t kIdsTraceCsvWindowOnly = 14881;
// The printout.
inline constexpr std::uint32_t kIdsTracePrintLevel = 14260;     // before a channel's trigger level
inline constexpr std::uint32_t kIdsTracePrintSpan = 14261;      // before the time span
inline constexpr std::uint32_t kIdsTracePrintPeriod = 14262;    // before the sample period
inline constexpr std::uint32_t kIdsTracePrintTrigger = 14263;   // before the trigger state
inline constexpr std::uint32_t kIdsTracePrintPercent = 14264;   // before a channel's level in percent
inline constexpr std::uint32_t kIdsTracePrintNoTrigger = 14265; // no trigger source
inline constexpr std::uint32_t kIdsTracePrintTriggered = 14266; // a trigger source is set
inline constexpr std::uint32_t kIdsTracePrintFile = 14272;      // "%s": the file name line
inline constexpr std::uint32_t kIdsTracePrintTime = 14273;      // "%s": the time stamp line
// The parameter view's dialogs.
inline constexpr std::uint32_t kIdsReadSourceDrive = 14956;   // the read dialog's source: the inverter
inline constexpr std::uint32_t kIdsReadSourceAdapter = 14965; // the same with connection target 2
// The function-code page and its dialogs.
inline constexpr std::uint32_t kIdsValueRefused = 14128;    // a typed value is no number in range
inline constexpr std::uint32_t kIdsSelectCodeFirst = 15489; // set to default without a chosen code
inline constexpr std::uint32_t kIdsFileNotWritten = 23002;  // a settings file refused a write
inline constexpr std::uint32_t kIdsCellRefused = 14190;     // a value typed into a grid cell is refused
// A parameter file that gave codes no whole line: "%s" the first code's number, "%d" the codes from it on.
inline constexpr std::uint32_t kIdsFileCodesEnd = 33100;       // the file ends at that code
inline constexpr std::uint32_t kIdsFileCodeUnreadable = 33101; // its line cannot be read
// A parameter file whose values the read refused: "%s" the first such code's number, "%d" how many.
inline constexpr std::uint32_t kIdsFileValuesRefused = 33400;
// The three texts above for a single code, which English words apart from many.
inline constexpr std::uint32_t kIdsFileCodesEndOne = 33900;
inline constexpr std::uint32_t kIdsFileCodeUnreadableOne = 33901;
inline constexpr std::uint32_t kIdsFileValueRefusedOne = 33902;
// The column list's items, in order; the first six name grid columns 6 to 11.
inline constexpr std::array<std::uint32_t, 13> kIdsColumnItems = {
    14821, 14822, 14828, 14829, 14825, 14824, 14826, 14846, 14847, 14850, 14849, 14830, 14831};

// The drive monitor's pages and the multi-drive monitor.
inline constexpr std::uint32_t kIdsAlarmGridTitle = 13470;
inline constexpr std::uint32_t kIdsAlarmResetConfirm = 13455;
inline constexpr std::uint32_t kIdsAlarmInitConfirm = 13456;
inline constexpr std::uint32_t kIdsAlarmResetFailed = 19402;
inline constexpr std::uint32_t kIdsAlarmNothingToPrint = 44021;
inline constexpr std::uint32_t kIdsMonitorShortAnswer = 10816;
inline constexpr std::uint32_t kIdsMultiBatchFailed = 65001;
// The run-state names of the status tests, in the order of StatusTest: FWD, REV, STOP, IL, VL, LU, TL,
// ALM.
inline constexpr std::array<std::uint32_t, 8> kIdsRunStateNames = {33200, 33201, 33202, 33203,
                                                                   33204, 33205, 33206, 33207};

// A serial device that does not open, by the link library's open result: "%s" the port, "%s" the device.
inline constexpr std::uint32_t kIdsSerialDeviceMissing = 33300;
inline constexpr std::uint32_t kIdsSerialDeviceInUse = 33301;
inline constexpr std::uint32_t kIdsSerialDeviceSettings = 33302;
// "%s": the link settings file, unreadable at start (defaults taken) or refusing a write.
inline constexpr std::uint32_t kIdsLinkSettingsUnreadable = 33305;
inline constexpr std::uint32_t kIdsLinkSettingsNotWritten = 33306;
// The alarm printout's header lines and section headings ("%s" of 33311: the model text).
inline constexpr std::uint32_t kIdsAlarmPrintDataType = 33310;
inline constexpr std::uint32_t kIdsAlarmPrintModel = 33311;
inline constexpr std::uint32_t kIdsAlarmPrintAlarm = 33312;
inline constexpr std::uint32_t kIdsAlarmPrintCode = 33313;
inline constexpr std::uint32_t kIdsAlarmPrintDataName = 33314;
inline constexpr std::uint32_t kIdsAlarmPrintData = 33315;
inline constexpr std::uint32_t kIdsAlarmPrintUnit = 33316;
inline constexpr std::uint32_t kIdsAlarmPrintHistory = 33317;
// The first line of a box about one drive: "%s" the window that asks, "%s" the drive's list entry.
inline constexpr std::uint32_t kIdsDriveBoxHeading = 33500;
// The drives a box of the trace window names, two list entries ("%s", "%s") joined.
inline constexpr std::uint32_t kIdsTraceBoxDrives = 33800;

} // namespace drovane
