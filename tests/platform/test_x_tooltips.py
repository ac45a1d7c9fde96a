"""The chart's tooltips on the real window on X, with the pointer moved
through XTEST as a mouse moves it (chart_tips.py, as on Wayland)."""
from chart_tips import UNDER_TIP_RANKING, check_point_under_the_old_tip


def test_a_point_under_the_old_tip_shows_its_own(build, work, x_desktop):
    program = x_desktop.start(build.program, work / "files", UNDER_TIP_RANKING)
    check_point_under_the_old_tip(x_desktop)
    assert program.running(), "the program ended"
