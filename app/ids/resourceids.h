// Ids of the language library's resources other than message strings: the main frame, the document
// templates, the dialogs with their controls, and the pictures.
#pragma once

#include <array>
#include <cstdint>

namespace drovane {

// The main frame: its title string, menu, toolbar and icon; the toolbar's images and the picture tiled
// behind the document windows.
inline constexpr std::uint32_t kIdrMainFrame = 10128;
inline constexpr std::uint32_t kIdbToolBar = 489;
inline constexpr std::uint32_t kIdbMdiBackground = 10164;

// Document templates: document string and icon by template id.
inline constexpr std::uint32_t kIdrParameterType = 10130;    // .FPC
inline constexpr std::uint32_t kIdrTraceType = 10135;        // .WVF
inline constexpr std::uint32_t kIdrMonitorType = 10136;      // .MN2
inline constexpr std::uint32_t kIdrTrialType = 10137;        // .TRI
inline constexpr std::uint32_t kIdrMultiMonitorType = 10138; // .MUL

// Dialogs and their controls (control 0 of a dialog's texts is its caption).
inline constexpr std::uint16_t kIdcOk = 1;
inline constexpr std::uint16_t kIdcCancel = 2;

inline constexpr std::uint16_t kIddAbout = 10100;
inline constexpr std::uint16_t kIdcAboutVersion = 11086;
inline constexpr std::uint16_t kIdcAboutProduct = 11087;
inline constexpr std::uint16_t kIdcAboutWebPage = 2880;
inline constexpr std::uint16_t kIdcAboutMail = 2881;

inline constexpr std::uint16_t kIddOpening = 10158; // the splash
inline constexpr std::uint32_t kIdbSplash = 302;

// The progress dialog of long transfers.
inline constexpr std::uint16_t kIddProgress = 10248;
inline constexpr std::uint16_t kIdcProgressMessage = 11010;
inline constexpr std::uint16_t kIdcProgressIcon = 11428;
inline constexpr std::uint16_t kIdcProgressBar = 11429;
inline constexpr std::uint16_t kIdcProgressAnimation = 11619;
inline constexpr std::uint16_t kIdcProgressStatus = 2797;

inline constexpr std::uint16_t kIddFileNew = 10243;
inline constexpr std::uint16_t kIdcFileNewList = 11001;
inline constexpr std::uint16_t kIdcFileNewDescription = 11002;
inline constexpr std::uint16_t kIdcFileNewTypes = 11367;

// The parameter chooser: a new set, a file to open, or a read of the drive.
inline constexpr std::uint16_t kIddParameterChooser = 10167;
inline constexpr std::uint16_t kIdcChooserQuestion = 11068; // the question icon
inline constexpr std::uint16_t kIdcChooserNew = 11069;
inline constexpr std::uint16_t kIdcChooserOpen = 11070;
inline constexpr std::uint16_t kIdcChooserRead = 11071;
inline constexpr std::uint16_t kIdcChooserModel = 2342;
inline constexpr std::uint16_t kIdcChooserConnection = 2343;
inline constexpr std::uint16_t kIdcChooserGroups = 2560;
inline constexpr std::uint16_t kIdcChooserTemplate = 2561;
inline constexpr std::uint16_t kIdcChooserModelLabel = 11072;
inline constexpr std::uint16_t kIdcChooserConnectionLabel = 11073;
// The property page of a parameter window.
inline constexpr std::uint16_t kIddPropertyPage = 10241;
inline constexpr std::uint16_t kIdcPropertyFile = 2400;
inline constexpr std::uint16_t kIdcPropertyDate = 2401;
inline constexpr std::uint16_t kIdcPropertySeries = 2415;
inline constexpr std::uint16_t kIdcPropertyCapacity = 11030;
inline constexpr std::uint16_t kIdcPropertyVoltage = 11031;
inline constexpr std::uint16_t kIdcPropertyComment = 11427;
inline constexpr std::uint16_t kIdcPropertyFileLabel = 11440;
inline constexpr std::uint16_t kIdcPropertySeriesLabel = 11441;
inline constexpr std::uint16_t kIdcPropertyVoltageLabel = 11442;
inline constexpr std::uint16_t kIdcPropertyCapacityLabel = 11443;
inline constexpr std::uint16_t kIdcPropertyDateLabel = 11444;
inline constexpr std::uint16_t kIdcPropertyCommentLabel = 11445;

// The close dialog of a changed parameter document.
inline constexpr std::uint16_t kIddFileClose = 10276;
inline constexpr std::uint16_t kIdcFileCloseQuestion = 11010;
inline constexpr std::uint16_t kIdcFileCloseIcon = 11894;
inline constexpr std::uint16_t kIdcFileCloseWriteNote = 11895;
inline constexpr std::uint16_t kIdcFileCloseSaveNote = 11896;
inline constexpr std::uint16_t kIdcFileCloseSave = 11901;
inline constexpr std::uint16_t kIdcFileCloseWrite = 11902;

// The communication settings, the connection list and the connection row.
inline constexpr std::uint16_t kIddCommSettings = 10111;
inline constexpr std::uint16_t kIdcCommTarget = 11030;
inline constexpr std::uint16_t kIdcCommPort = 11002;
inline constexpr std::uint16_t kIdcCommBaud = 11003;
inline constexpr std::uint16_t kIdcCommStationField = 11004;
inline constexpr std::uint16_t kIdcCommLinkOption2 = 11011;
inline constexpr std::uint16_t kIdcCommTimeout = 11005;
inline constexpr std::uint16_t kIdcCommPortModeSerial = 2632;
inline constexpr std::uint16_t kIdcCommPortModeOther = 2631;
inline constexpr std::uint16_t kIdcCommCheck = 11922;
inline constexpr std::uint16_t kIdcCommConnectionList = 2763;
inline constexpr std::uint16_t kIdcCommTargetLabel = 12101; // labels: 12101..12106 beside the lists
inline constexpr std::uint16_t kIddConnectionList = 323;
inline constexpr std::uint16_t kIdcConnectionGrid = 2388;
inline constexpr std::uint16_t kIdcConnectionEdit = 2383;
inline constexpr std::uint16_t kIdcConnectionDelete = 2398;
inline constexpr std::uint16_t kIdcConnectionReadState = 2593;
inline constexpr std::uint16_t kIddConnectionRow = 325;
inline constexpr std::uint16_t kIdcConnectionRowLabel = 2392;
inline constexpr std::uint16_t kIdcConnectionRowName = 2393;
inline constexpr std::uint16_t kIdcConnectionRowStation = 2394;
inline constexpr std::uint16_t kIdcConnectionRowSpin = 2396;
inline constexpr std::uint16_t kIdcConnectionRowNameLabel = 12111;
inline constexpr std::uint16_t kIdcConnectionRowStationLabel = 12112;

// The custom-parameter tool; its rows' controls are listed in params/custompara.cpp.
inline constexpr std::uint16_t kIddCustomPara = 516;
inline constexpr std::uint16_t kIdcCustomRead = 2887;
inline constexpr std::uint16_t kIdcCustomWrite = 2888;
inline constexpr std::uint16_t kIdcCustomMockAlarm = 2906;
inline constexpr std::uint16_t kIdcCustomAutoRead = 2639;
inline constexpr std::uint16_t kIdcCustomHex = 2640;
inline constexpr std::uint16_t kIdcCustomSelectAll = 2557;
inline constexpr std::uint16_t kIdcCustomPeriod = 2899;
inline constexpr std::uint16_t kIdcCustomConnection = 2513;
// Headings and labels of the tool.
inline constexpr std::uint16_t kIdcCustomHeadAddress = 11065;
inline constexpr std::uint16_t kIdcCustomHeadValue = 11066;
inline constexpr std::uint16_t kIdcCustomHeadComment = 11067;
inline constexpr std::uint16_t kIdcCustomHeadWrite = 11068;
inline constexpr std::uint16_t kIdcCustomPeriodLabel = 11069;
inline constexpr std::uint16_t kIdcCustomConnectionLabel = 11070;

// The information window and the comparison.
inline constexpr std::uint16_t kIddParaInfo = 10260;
inline constexpr std::uint16_t kIddCompare = 474;
inline constexpr std::uint16_t kIdcCompareDrive = 2631; // radio: the drive
inline constexpr std::uint16_t kIdcCompareFile = 2632;  // radio: a file
inline constexpr std::uint16_t kIdcComparePath = 2820;
inline constexpr std::uint16_t kIdcCompareBrowse = 2377;
inline constexpr std::uint16_t kIddCompareExec = 10153;
inline constexpr std::uint16_t kIdcCompareAgain = 10004;
inline constexpr std::uint16_t kIdcCompareStatus = 11010;
inline constexpr std::uint16_t kIdcCompareHeading = 11019;
inline constexpr std::uint16_t kIdcCompareProgress = 11020;
inline constexpr std::uint16_t kIdcCompareList = 11029;
// The tabbed compare page, its panel of one text and one button, and its file panel.
inline constexpr std::uint16_t kIddComparePage = 10149;
inline constexpr std::uint16_t kIdcComparePageTab = 11004;
inline constexpr std::uint16_t kIddOkCancelPage = 10151;
inline constexpr std::uint16_t kIdcOkCancelText = 11010;
inline constexpr std::uint16_t kIdcOkCancelButton = 11011;
inline constexpr std::uint16_t kIddFileComparePage = 10147;
inline constexpr std::uint16_t kIdcFileComparePath = 11017;
inline constexpr std::uint16_t kIdcFileCompareText = 11010;
inline constexpr std::uint16_t kIdcFileCompareBrowse = 2377;
inline constexpr std::uint16_t kIdcFileCompareRun = 11011;

// The framework's spare dialogs: the connection target, the CSV file, the password prompt, the gear-ratio
// and value dialogs, and the list of the connection toolbar.
inline constexpr std::uint16_t kIddConnectTarget = 389;
inline constexpr std::uint16_t kIdcConnectTargetLine = 2631;
inline constexpr std::uint16_t kIdcConnectTargetSingle = 2632;
inline constexpr std::uint16_t kIddCsvFile = 413;
inline constexpr std::uint16_t kIdcCsvFilePath = 2663;
inline constexpr std::uint16_t kIdcCsvFileBrowse = 2664;
inline constexpr std::uint16_t kIddPassword = 10277;
inline constexpr std::uint16_t kIdcPasswordEdit = 11904;
inline constexpr std::uint16_t kIdcPasswordPrompt = 11010;
inline constexpr std::uint16_t kIddGearRatio = 10223;
inline constexpr std::uint16_t kIdcGearRatioFirst = 11024;
inline constexpr std::uint16_t kIdcGearRatioSecond = 11907;
inline constexpr std::uint16_t kIdcGearRatioFirstSpin = 11028;
inline constexpr std::uint16_t kIdcGearRatioSecondSpin = 11027;
inline constexpr std::uint16_t kIdcGearRatioLabel = 11010;
inline constexpr std::uint16_t kIddValueInput = 10224;
inline constexpr std::uint16_t kIdcValueInputEdit = 11024;
inline constexpr std::uint16_t kIdcValueInputSpin = 11027;
inline constexpr std::uint16_t kIdcValueInputLabel = 11010;
inline constexpr std::uint16_t kIdcValueInputUnit = 11369;
inline constexpr std::uint16_t kIdcConnChangeList = 10430;
// The trace view: form 10373, its controls, and the pictures of the trace modes.
inline constexpr std::uint16_t kIddTraceView = 10373;
inline constexpr std::uint16_t kIdcTracePlot = 2698;
inline constexpr std::uint16_t kIdcTraceCursorScrollV = 2774;
inline constexpr std::uint16_t kIdcTraceCursorScroll = 11815;
inline constexpr std::uint16_t kIdcTraceTimeScroll = 11446;
inline constexpr std::uint16_t kIdcTraceModePicture = 11844;
inline constexpr std::uint16_t kIdcTraceTab = 13087;
inline constexpr std::uint16_t kIdcTraceLegend = 2855; // + channel 1..8
inline constexpr std::uint16_t kIdcTraceStartStop = 13088;
inline constexpr std::uint16_t kIdcTraceStatus = 13089;
inline constexpr std::uint16_t kIdcTraceSettings = 13092;
inline constexpr std::uint16_t kIdcTraceCaptureDone = 13091;
inline constexpr std::uint16_t kIdcTraceRealTime = 2631;
inline constexpr std::uint16_t kIdcTraceSingle = 2632;
inline constexpr std::uint16_t kIdcTraceRepeat = 2633;
inline constexpr std::uint16_t kIdcTraceCursorTime = 11814;
inline constexpr std::uint16_t kIdcTraceWindowStart = 11912;
inline constexpr std::uint16_t kIdcTraceWindowText = 2648;
inline constexpr std::uint16_t kIdcTraceColumn1 = 2853;
inline constexpr std::uint16_t kIdcTraceColumn2 = 2854;
inline constexpr std::uint16_t kIdcTraceSave = 11908;
inline constexpr std::uint16_t kIdcTraceCopy = 2344;
inline constexpr std::uint16_t kIdcTraceAdjustY = 2810;
// The channels' name labels, channels 1..8.
inline constexpr std::array<std::uint16_t, 8> kIdcTraceNames = {13090, 13052, 13053, 11618,
                                                                13059, 13060, 13061, 13062};
inline constexpr std::uint16_t kIddTraceGraphPanel = 10424;
inline constexpr std::uint16_t kIddTraceMeasurePanel = 10390;
inline constexpr std::uint16_t kIddTraceSourcePage = 483;
inline constexpr std::uint16_t kIddTraceTriggerPage = 486;
inline constexpr std::uint16_t kIddTraceSummaryPage = 10394;
inline constexpr std::uint16_t kIddTraceOptionsPage = 10395;
// The trace view's graph panel.
inline constexpr std::uint16_t kIdcGraphChannel1 = 2631; // channel radios 2631..2638
inline constexpr std::uint16_t kIdcGraphZoom = 2624;
inline constexpr std::uint16_t kIdcGraphZoomSpin = 2740;
inline constexpr std::uint16_t kIdcGraphAmplitude = 11848;
inline constexpr std::uint16_t kIdcGraphAmplitudeSpin = 11849;
inline constexpr std::uint16_t kIdcGraphBias = 11024;
inline constexpr std::uint16_t kIdcGraphBiasSpin = 11851;
inline constexpr std::uint16_t kIdcGraphTimeBase = 11845;
inline constexpr std::uint16_t kIdcGraphLineStyle = 2702;
inline constexpr std::uint16_t kIdcGraphBackColor = 2741;
inline constexpr std::uint16_t kIdcGraphReset = 11854;
inline constexpr std::uint16_t kIdcGraphBiasLabel = 12701;
inline constexpr std::uint16_t kIdcGraphAmplitudeLabel = 12702;
inline constexpr std::uint16_t kIdcGraphZoomLabel = 12703;
inline constexpr std::uint16_t kIdcGraphTimeBaseLabel = 12704;
// The trace view's measure panel: cursor choices 2790..2795, jumps 2796..2798, times 2799..2801; the
// channel rows' ids are its own table.
inline constexpr std::uint16_t kIdcMeasureTimeLabel = 12711; // before the times of A, B and B - A
inline constexpr std::uint16_t kIdcMeasureHeadName = 12714;
inline constexpr std::uint16_t kIdcMeasureHeadUnit = 12715;
inline constexpr std::uint16_t kIdcMeasureHeadA = 12716;
inline constexpr std::uint16_t kIdcMeasureHeadB = 12717;
inline constexpr std::uint16_t kIdcMeasureHeadDiff = 12718;
// The line-style dialog of a trace line or a grid line.
inline constexpr std::uint16_t kIddTraceLineStyle = 333;
inline constexpr std::uint16_t kIdcLineColor = 2665;      // colour button
inline constexpr std::uint16_t kIdcLineStyleList = 11031; // pen styles 0..4
inline constexpr std::uint16_t kIdcLineWidthList = 11032; // widths 1..6
inline constexpr std::uint16_t kIdcLineWidthLabel = 2639; // enabled with the width list
inline constexpr std::uint16_t kIdcLineColorLabel = 2666;
inline constexpr std::uint16_t kIdcLineStyleLabel = 2667;
// The mode pictures: stopped, real time, single, repeat.
inline constexpr std::array<std::uint32_t, 4> kIdbTraceModes = {10266, 10390, 10389, 10391};
// The parameter view's dialogs: write scope (330, and 30729 with a restricted variant), read scope, the
// initialisation mode, find and the print choice.
inline constexpr std::uint16_t kIddWriteScope = 330;
inline constexpr std::uint16_t kIddWriteScopeRestricted = 30729;
inline constexpr std::uint16_t kIdcWriteChanged = 2597;   // radio: the changed codes
inline constexpr std::uint16_t kIdcWriteDiffering = 2598; // radio: the codes off their default
inline constexpr std::uint16_t kIdcWriteAll = 2599;       // radio: all codes
inline constexpr std::uint16_t kIdcWriteReread = 2600;    // check box: read the set back afterwards
inline constexpr std::uint16_t kIdcWriteTargetLink = 2631;
inline constexpr std::uint16_t kIdcWriteTargetSettings = 2632;
inline constexpr std::uint16_t kIdcWriteScopeLabel = 12600;  // above the write radios
inline constexpr std::uint16_t kIdcWriteTargetLabel = 12601; // above the target radios
inline constexpr std::uint16_t kIddReadScope = 363;
inline constexpr std::uint16_t kIdcReadReload = 2629; // check box: load the function-code table again
inline constexpr std::uint16_t kIdcReadSource = 2785; // its text names the source of the read ("%s")
inline constexpr std::uint16_t kIddInitMode = 327;
inline constexpr std::uint16_t kIdcInitModeList = 11030;
inline constexpr std::uint16_t kIdcInitModeLabel = 12602;
inline constexpr std::uint16_t kIdcInitModeNote = 12603;
inline constexpr std::uint16_t kIddFind = 321;
inline constexpr std::uint16_t kIdcFindText = 2376;
inline constexpr std::uint16_t kIdcFindAnyTerm = 2631; // first radio of the group: one term is enough
inline constexpr std::uint16_t kIdcFindAllTerms = 2632;
inline constexpr std::uint16_t kIdcFindWidth = 2629; // check box: full and half width differ
inline constexpr std::uint16_t kIdcFindCase = 2633;  // check box: upper and lower case differ
inline constexpr std::uint16_t kIdcFindTextLabel = 12604;
inline constexpr std::uint16_t kIddPrintChoice = 322;
inline constexpr std::uint16_t kIdcPrintChoice = 2378;
// The function-code page's value dialog, its column list and its group list.
inline constexpr std::uint16_t kIddValueEdit = 30724;
inline constexpr std::uint16_t kIdcValueText = 2380;
inline constexpr std::uint16_t kIdcValueSpin = 2381;
inline constexpr std::uint16_t kIdcValueNumber = 2382;       // the code's display number
inline constexpr std::uint16_t kIdcValueNumberLabel = 12605; // before the number
inline constexpr std::uint16_t kIdcValueTextLabel = 12606;   // before the value
inline constexpr std::uint16_t kIddColumnList = 320;
inline constexpr std::uint16_t kIddGroupSelect = 30727;
inline constexpr std::uint16_t kIdcCheckList = 2374;      // the check list of both list dialogs
inline constexpr std::uint16_t kIdcGroupSelectAll = 2557; // check box: every group
// The function-code page: its tree, grid, boxes and buttons, and the items of its grid's context menu.
inline constexpr std::uint16_t kIddChartPage = 10242;
inline constexpr std::uint16_t kIdcChartTree = 2011;
inline constexpr std::uint16_t kIdcChartGrid = 2369;
inline constexpr std::uint16_t kIdcChartDefaultBox = 2187; // the current code's default
inline constexpr std::uint16_t kIdcChartCodeBox = 2188;    // the current code's name
inline constexpr std::uint16_t kIdcChartValueBox = 11007;
inline constexpr std::uint16_t kIdcChartSpin = 11027;
inline constexpr std::uint16_t kIdcChartRead = 2594;
inline constexpr std::uint16_t kIdcChartWrite = 2595;
inline constexpr std::uint16_t kIdcChartInitialize = 2596;
inline constexpr std::uint16_t kIdcChartFind = 2819;
inline constexpr std::uint16_t kIdcChartCompare = 11009;
inline constexpr std::uint16_t kIdcChartSetDefault = 11008; // also the context menu's first item
inline constexpr std::uint16_t kIdcChartEdit = 2383;
inline constexpr std::uint16_t kIdcChartPrint = 11023;
inline constexpr std::uint16_t kIdcChartInfo = 2353;
inline constexpr std::uint16_t kIdcChartGroups = 2603;
inline constexpr std::uint16_t kIdcChartDefaultId = 11084; // the page's default button id
inline constexpr std::uint16_t kIdcChartColumns = 2371;
inline constexpr std::uint16_t kIdcChartGroupDialog = 2038;
inline constexpr std::uint16_t kIdmChartAddList1 = 2008;
inline constexpr std::uint16_t kIdmChartAddList2 = 2009;
inline constexpr std::uint16_t kIdmChartAddList3 = 2012;
inline constexpr std::uint16_t kIdmChartRemoveList = 2010;
// The motor auto-tuning page.
inline constexpr std::uint16_t kIddAutoTuning = 12293;
inline constexpr std::uint16_t kIdcTuningModeCaption = 2163;
inline constexpr std::uint16_t kIdcTuningMode = 2164;
inline constexpr std::uint16_t kIdcTuningMotor = 2165;
inline constexpr std::uint16_t kIdcTuningModeNote1 = 2167; // enabled with a mode chosen
inline constexpr std::uint16_t kIdcTuningStatus = 2169;
inline constexpr std::uint16_t kIdcTuningMotorLabel = 2170;
inline constexpr std::uint16_t kIdcTuningRunGroup = 2172;
inline constexpr std::uint16_t kIdcTuningFrequencyLabel = 2173;
inline constexpr std::uint16_t kIdcTuningModeNote2 = 2180; // enabled with a mode chosen
inline constexpr std::uint16_t kIdcTuningRunKeypad = 2605;
inline constexpr std::uint16_t kIdcTuningRunLoader = 2606;
inline constexpr std::uint16_t kIdcTuningRunLoaderAlt = 2607;
inline constexpr std::uint16_t kIdcTuningFrequency = 2611;
inline constexpr std::uint16_t kIdcTuningItemEdit1 = 2747; // 2747..2750
inline constexpr std::uint16_t kIdcTuningItemName1 = 2751; // 2751..2754
inline constexpr std::uint16_t kIdcTuningItemUnit1 = 2755; // 2755..2758
inline constexpr std::uint16_t kIdcTuningParamCaption = 2759;
inline constexpr std::uint16_t kIdcTuningGrid = 2079;
inline constexpr std::uint16_t kIdcTuningWrite = 11000;
inline constexpr std::uint16_t kIdcTuningStart = 11054;
inline constexpr std::uint16_t kIdcTuningStop = 11055;

// The trace settings' trigger page.
inline constexpr std::uint16_t kIdcTriggerNoTrigger = 2830;
inline constexpr std::uint16_t kIdcTriggerAnalogRow = 2833; // + row 0..3
inline constexpr std::uint16_t kIdcTriggerSourceName = 2832;
inline constexpr std::uint16_t kIdcTriggerRising = 2842;
inline constexpr std::uint16_t kIdcTriggerFalling = 2843;
inline constexpr std::uint16_t kIdcTriggerMaxText = 2846;
inline constexpr std::uint16_t kIdcTriggerMinText = 2847;
inline constexpr std::uint16_t kIdcTriggerUnitText = 11867;
inline constexpr std::uint16_t kIdcTriggerLevelSpin = 11059;
inline constexpr std::uint16_t kIdcTriggerFullScale = 2672;
inline constexpr std::uint16_t kIdcTriggerLevelValue = 2844;
inline constexpr std::uint16_t kIdcTriggerLevelPercent = 2848;
inline constexpr std::uint16_t kIdcTriggerLevelSlider = 2845;
inline constexpr std::uint16_t kIdcTriggerLevelGroup = 16067;
inline constexpr std::uint16_t kIdcTriggerMinLabel = 11476;
inline constexpr std::uint16_t kIdcTriggerMaxLabel = 11480;
inline constexpr std::uint16_t kIdcTriggerValueLabel = 11882;
inline constexpr std::uint16_t kIdcTriggerDigitalChannel = 16017; // + channel 0..7
inline constexpr std::uint16_t kIdcTriggerBitName = 11829;
inline constexpr std::uint16_t kIdcTriggerDigitalGroup = 16025;
inline constexpr std::uint16_t kIdcTriggerAnalogGroup = 2831;
inline constexpr std::array<std::uint16_t, 5> kIdcTriggerConditions = {2837, 2840, 2841, 2838, 2839};

// The trace settings' options page.
inline constexpr std::uint16_t kIdcTraceOptionsOptionOff = 2631;
inline constexpr std::uint16_t kIdcTraceOptionsOptionOn = 2632;
inline constexpr std::uint16_t kIdcTraceOptionsGridStyle = 2633;
inline constexpr std::uint16_t kIdcTraceOptionsGridChoice = 2647;
inline constexpr std::uint16_t kIdcTraceOptionsMaxPosition = 2673;
inline constexpr std::uint16_t kIdcTraceOptionsTriggerGroup = 2734;
inline constexpr std::uint16_t kIdcTraceOptionsPositionLabel = 2735;
inline constexpr std::uint16_t kIdcTraceOptionsPeriodList = 11616;
inline constexpr std::uint16_t kIdcTraceOptionsPeriodLabel = 11617;
inline constexpr std::uint16_t kIdcTraceOptionsSaveGroup = 11909;
inline constexpr std::uint16_t kIdcTraceOptionsSaveWhole = 11910;
inline constexpr std::uint16_t kIdcTraceOptionsSaveWindow = 11911;
inline constexpr std::uint16_t kIdcTraceOptionsGridGroup = 11913;
inline constexpr std::uint16_t kIdcTraceOptionsPositionSlider = 13205;
inline constexpr std::uint16_t kIdcTraceOptionsPositionBox = 13206;

// The trace settings' source page (and kRowIds in tracesourcesel.cpp).
inline constexpr std::uint16_t kIdcTraceSourceCommonStation = 11030;
inline constexpr std::uint16_t kIdcTraceSourceCommonStationLabel = 2855;
inline constexpr std::uint16_t kIdcTraceSourceAnalogRadio = 16099;  // + count 0..4
inline constexpr std::uint16_t kIdcTraceSourceDigitalRadio = 16135; // + count 0..8
inline constexpr std::uint16_t kIdcTraceSourceAnalogGroup = 16104;
inline constexpr std::uint16_t kIdcTraceSourceDigitalGroup = 16144;
inline constexpr std::uint16_t kIdcTraceSourceChannelLabel = 11836; // + channel index 0..7

// The trace settings' summary page.
inline constexpr std::uint16_t kIdcTraceSummarySampleBase = 2670; // + channel 1..8
inline constexpr std::array<std::uint16_t, 6> kIdcTraceSummaryHeadings = {2662, 2663, 2664, 2665, 2666, 2667};
inline constexpr std::uint16_t kIdcTraceSummaryChannelLabelBase = 2679; // + channel 1..8

// The drive monitor's I/O page.
inline constexpr std::uint16_t kIdcIoMonitorInputGroup = 12280;
inline constexpr std::uint16_t kIdcIoMonitorOutputGroup = 12281;
inline constexpr std::uint16_t kIdcIoMonitorTextOpen = 12282;
inline constexpr std::uint16_t kIdcIoMonitorTextClose = 12283;

} // namespace drovane
