#pragma once

// The names that the window's controls are known by, to the tests and to
// accessibility tools: their designer names.
namespace control_names {

inline constexpr char kNumberBox[] = "编辑框1";
inline constexpr char kBottomStrip[] = "分组框1";
inline constexpr char kStatusLabel[] = "标签1";
inline constexpr char kPlayButton[] = "按钮2";
inline constexpr char kChannelTree[] = "树型框1";
inline constexpr char kPageBrowser[] = "超文本浏览框1";
// Not one of the six: the channel find field, shown only while it is open.
inline constexpr char kFindField[] = "编辑框2";
// Over the page browser while a channel that stopped is loaded again.
inline constexpr char kOutageScreen[] = "重新连接提示";
// Over the page browser while a page that could not be opened is loaded again.
inline constexpr char kFailedPageScreen[] = "无法打开提示";

} // namespace control_names
