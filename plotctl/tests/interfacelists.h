// The control's interface lists as published: names separated by commas, "A1 to A8" standing for a run
// of members that differ in one digit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wavomat {

// clang-format off
// The member properties in DISPID order (DISPIDs 1 to 365).
inline constexpr const char* kMembersByDispId =
    "ObjectName, Version, PropFile, PropTbl, PropKeyId, Takasa, Hidari, Haba, Ue, Visible, TabIndex, "
    "TabStop, HelpContextID, IndexCtl, IndexY1 to IndexY5, IndexY7, IndexY6, IndexY8, Hint, MouseCursol, "
    "TitleText, SampleText, SampleTime, AxisColor, AxisBorder, BnCkFnc, BnCkSet, ColumCount, AnrgCount, "
    "DigiPack, DigiCount, Ch1Enable to Ch4Enable, DChCh3Enable, DChCh4Enable, GrigeEnable, ShowCh1 to "
    "ShowCh4, Ch3Dch1Enable to Ch3Dch8Enable, Ch4Dch1Enable to Ch4Dch8Enable, SubXAxisEnable, SubXAxisLn,"
    " SubXAxisBo, SubXAxisCl, SubXAxisWd, SubXAxisWdNow, SubXAxisText, SubXAxisMode, Y1Bias to Y8Bias, "
    "DigiBias, ScaleX, ScaleY, ScaleThrx, AxisXScale, AxisXOffset, GrpDim, Y1Dim to Y8Dim, Y1Text to "
    "Y8Text, DpackTextEnabel, DpackMinTEnabel, Y1Line to Y8Line, Y2LnBor to Y8LnBor, Y1LnCl, Y3LnCl, "
    "Y2LnCl, Y4LnCl, Y6LnCl, Y7LnCl, Y8LnCl, Y1Maker to Y8Maker, AxisY1Enable to AxisY8Enable, "
    "AxisY1PScale, AxisY3PScale, AxisY2PScale, AxisY4PScale to AxisY8PScale, AxisY1NScale to "
    "AxisY8NScale, Y1DotCnnec to Y7DotCnnec, DchLabel, DchLblCh, Dch1LblH, Dch3LblH, Dch2LblH, Dch4LblH "
    "to Dch8LblH, Dch2LblL to Dch8LblL, Dch1colorH to Dch8colorH, Dch1colorL to Dch8colorL, CH1Conv to "
    "CH4Conv, TraceSelect, TraceRead, TraceMem1Dcl to TraceMem4Dcl, TraceSTCnt, TracePathBase, "
    "TraceFileCh1 to TraceFileCh4, TraceFileDg1, TraceFileDg3, TraceFileDg2, TraceFileDg4 to "
    "TraceFileDg8, TraceFileGrg1 to TraceFileGrg8, TraceDatOut, TraceDatRFlsh, TrgPntX, TrgPntLn, "
    "TrgPntSize, TrgANCh, TrgD1Mak to TrgD8Mak, GrpShowMod, GrpXMaxMod, Repaint, CursolEnable, CursolClr,"
    " CursolXdat, Y1CsXDat to Y8CsXDat, Y1CsYDat to Y4CsYDat, Y6CsYDat to Y8CsYDat, DigiCsXDat, "
    "TraceMemCh1 to TraceMemCh4, TraceMemDg1 to TraceMemDg8, TraceMemGrg1 to TraceMemGrg8, TraceStatus, "
    "TraceHistCont, TraceRealCont, Dch1LblL, Y1LnBor, Y5LnCl, Y8DotCnnec, Y5CsYDat, TitleFont, "
    "TitleFontSize, TitleTxtClr, SampleFont, SampleFontSize, SampleTxtClr, XYTxtFont, XYTxtFontSize, "
    "XYTxtClr, DchLblFont, DchLblFontSize, DchLblTxtClr, XText, TraceFullMod, TraceBsy, DispForm, "
    "XYTxtBkClr, Y1Amplitude to Y8Amplitude, AxKankaku, HlblSH, GrdRtp, YTxtBCl, AxisLine, CursolEnableB,"
    " CursolClrB, CursolXdatB, Y1CsXDatB, Y1CsYDatB, Y2CsXDatB, Y2CsYDatB, Y3CsXDatB, Y3CsYDatB, "
    "Y4CsXDatB, Y4CsYDatB, Y5CsXDatB, Y5CsYDatB, Y6CsXDatB, Y6CsYDatB, Y7CsXDatB, Y7CsYDatB, Y8CsXDatB, "
    "Y8CsYDatB, DigiCsXDatB, YkCursolEnable, YkCursolEnableB, YkCursolClr, YkCursolClrB, YkCursolYDat, "
    "YkCursolYDatB, YkY1CsYDat, YkY1CsYDatB, YkY2CsYDat, YkY2CsYDatB, YkY3CsYDat, YkY3CsYDatB, "
    "YkY4CsYDat, YkY4CsYDatB, Ch1DataMax, Ch1DataMin, Ch2DataMax, Ch2DataMin, Ch3DataMax, Ch3DataMin, "
    "Ch4DataMax, Ch4DataMin ";

// The member properties in the order of the persistence exchange, under their keys.
inline constexpr const char* kPersistenceOrder =
    "ObjectName, Version, PropFile, PropTbl, PropKeyId, Takasa, Hidari, Haba, Ue, Visible, TabIndex, "
    "TabStop, HelpContextID, IndexCtl, IndexY1 to IndexY8, Hint, MouseCursol, TitleText, SampleText, "
    "SampleTime, TitleFont, TitleFontSize, TitleTxtClr, SampleFont, SampleFontSize, SampleTxtClr, "
    "AxisColor, AxisBorder, AxisLine, BnCkFnc, BnCkSet, ColumCount, AnrgCount, DigiPack, DigiCount, "
    "Ch1Enable to Ch4Enable, DChCh3Enable, DChCh4Enable, GrigeEnable, ShowCh1 to ShowCh4, Ch3Dch1Enable "
    "to Ch3Dch8Enable, Ch4Dch1Enable to Ch4Dch8Enable, SubXAxisEnable, SubXAxisLn, SubXAxisBo, "
    "SubXAxisCl, SubXAxisWd, SubXAxisWdNow, SubXAxisText, SubXAxisMode, Y1Bias to Y8Bias, DigiBias, "
    "ScaleX, ScaleY, ScaleThrx, AxisXScale, AxisXOffset, GrpDim, Y1Dim to Y8Dim, XText, Y1Text to Y8Text,"
    " DpackTextEnabel, DpackMinTEnabel, XYTxtFont, XYTxtFontSize, XYTxtClr, Y1Line to Y8Line, Y1LnBor to "
    "Y8LnBor, Y1LnCl to Y8LnCl, Y1Maker to Y8Maker, AxisY1Enable to AxisY8Enable, AxisY1PScale to "
    "AxisY8PScale, AxisY1NScale to AxisY8NScale, Y1DotCnnec to Y8DotCnnec, DchLabel, DchLblCh, "
    "DchLblFont, DchLblFontSize, DchLblTxtClr, Dch1LblH to Dch8LblH, Dch1LblL to Dch8LblL, Dch1colorH to "
    "Dch8colorH, Dch1colorL to Dch8colorL, CH1Conv to CH4Conv, TraceSelect, TraceRead, TraceMem1Dcl to "
    "TraceMem4Dcl, TraceMemCh1 to TraceMemCh4, TraceMemDg1 to TraceMemDg8, TraceMemGrg1 to TraceMemGrg8, "
    "TraceStatus, TraceSTCnt, TracePathBase, TraceFileCh1 to TraceFileCh4, TraceFileDg1 to TraceFileDg8, "
    "TraceFileGrg1 to TraceFileGrg8, TraceHistCont, TraceRealCont, TraceFullMod, TraceDatOut, "
    "TraceDatRFlsh, TrgPntX, TrgPntLn, TrgPntSize, TrgANCh, TrgD1Mak to TrgD8Mak, GrpShowMod, GrpXMaxMod,"
    " Repaint, CursolEnable, CursolClr, CursolXdat, Y1CsXDat to Y8CsXDat, Y1CsYDat to Y8CsYDat, "
    "DigiCsXDat, TraceBsy, DispForm, XYTxtBkClr, Y1Amplitude to Y8Amplitude, AxKankaku, HlblSH, GrdRtp, "
    "YTxtBCl, CursolEnableB, YkCursolEnable, YkCursolEnableB, CursolXdatB, YkCursolYdat, YkCursolYdatB, "
    "CursolClrB, YkCursolClr, YkCursolClrB, Y1CsXDatB to Y8CsXDatB, Y1CsYDatB to Y8CsYDatB, DigiCsXDatB, "
    "YkY1CsYDat, YkY1CsYDatB, YkY2CsYDat, YkY2CsYDatB, YkY3CsYDat, YkY3CsYDatB, YkY4CsYDat, YkY4CsYDatB, "
    "Ch1DataMax, Ch1DataMin, Ch2DataMax, Ch2DataMin, Ch3DataMax, Ch3DataMin, Ch4DataMax, Ch4DataMin ";
// clang-format on

// The names of a list, runs written out.
std::vector<std::string> expandList(std::string_view list);

} // namespace wavomat
