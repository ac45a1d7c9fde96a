// Dice on a game board: the window's background picture.
// Rendered by make-pictures.sh to 700 x 467 pixels.
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 6 }

#include "colors.inc"
#include "woods.inc"

camera {
  location <0, 10.5, -11.5>
  look_at <0, 0, -0.6>
  right x * 700 / 467
  angle 48
}

light_source { <-12, 22, -14> color rgb <1, 0.97, 0.92> * 1.1
  area_light <4, 0, 0>, <0, 0, 4>, 4, 4 adaptive 1 jitter }
light_source { <14, 12, -6> color rgb <0.35, 0.38, 0.45> shadowless }

// The table under the board.
plane { y, -0.25
  texture { T_Wood10 scale 3 rotate <0, 80, 0> finish { phong 0.2 } }
}

// The board: a track of coloured squares around a green field.
#declare BoardSize = 7;
box { <-BoardSize - 0.4, -0.25, -BoardSize - 0.4>, <BoardSize + 0.4, 0, BoardSize + 0.4>
  texture { pigment { color rgb <0.22, 0.12, 0.06> } finish { phong 0.3 } }
}
box { <-BoardSize, -0.2, -BoardSize>, <BoardSize, 0.02, BoardSize>
  texture { pigment { color rgb <0.10, 0.36, 0.16> } finish { diffuse 0.8 } }
}
#declare Track = array[4] { rgb <0.75, 0.10, 0.08>, rgb <0.95, 0.78, 0.15>, rgb <0.10, 0.30, 0.75>, rgb <0.92, 0.90, 0.82> }
#declare K = 0;
#while (K < 14)
  #declare P = -BoardSize + 0.5 + K;
  #declare C = Track[mod(K, 4)];
  box { <P - 0.46, 0.02, -BoardSize + 0.04>, <P + 0.46, 0.04, -BoardSize + 0.96> pigment { C } finish { phong 0.4 } }
  box { <P - 0.46, 0.02, BoardSize - 0.96>, <P + 0.46, 0.04, BoardSize - 0.04> pigment { Track[mod(K + 2, 4)] } finish { phong 0.4 } }
  #if (K > 0 & K < 13)
    box { <-BoardSize + 0.04, 0.02, P - 0.46>, <-BoardSize + 0.96, 0.04, P + 0.46> pigment { Track[mod(K + 1, 4)] } finish { phong 0.4 } }
    box { <BoardSize - 0.96, 0.02, P - 0.46>, <BoardSize - 0.04, 0.04, P + 0.46> pigment { Track[mod(K + 3, 4)] } finish { phong 0.4 } }
  #end
  #declare K = K + 1;
#end
// A star in the middle of the field.
prism { linear_sweep linear_spline 0.02, 0.045, 11,
  <0, 2.2>, <0.55, 0.75>, <2.1, 0.7>, <0.9, -0.3>, <1.35, -1.8>, <0, -0.95>,
  <-1.35, -1.8>, <-0.9, -0.3>, <-2.1, 0.7>, <-0.55, 0.75>, <0, 2.2>
  pigment { rgb <0.95, 0.78, 0.15> } finish { phong 0.5 } translate <0, 0, 1.2> }

// A die with rounded edges; its pips are hollows of another colour.
#declare PipR = 0.19;
#macro Pip(P) sphere { P * 1.0, PipR translate P * 0.075 } #end
#macro Die(Body, Dots)
  difference {
    superellipsoid { <0.18, 0.18> }
    union {
      Pip(<0, 1, 0>)
      Pip(<1, 0.5, 0.5>) Pip(<1, -0.5, -0.5>)
      Pip(<0, 0, 1>) Pip(<0.5, 0.5, 1>) Pip(<-0.5, -0.5, 1>)
      Pip(<0.5, 0.5, -1>) Pip(<-0.5, 0.5, -1>) Pip(<0.5, -0.5, -1>) Pip(<-0.5, -0.5, -1>)
      Pip(<-1, 0, 0>) Pip(<-1, 0.5, 0.5>) Pip(<-1, -0.5, 0.5>) Pip(<-1, 0.5, -0.5>) Pip(<-1, -0.5, -0.5>)
      Pip(<0.5, -1, -0.5>) Pip(<0.5, -1, 0>) Pip(<0.5, -1, 0.5>) Pip(<-0.5, -1, -0.5>) Pip(<-0.5, -1, 0>) Pip(<-0.5, -1, 0.5>)
      texture { pigment { Dots } finish { phong 0.3 } }
    }
    texture { pigment { Body } finish { phong 0.7 phong_size 60 reflection 0.04 } }
    scale 0.8
  }
#end

object { Die(rgb <0.97, 0.96, 0.92>, rgb <0.05, 0.05, 0.05>) rotate <0, 25, 0> translate <-1.9, 0.82, -2.6> }
object { Die(rgb <0.80, 0.06, 0.06>, rgb <0.98, 0.98, 0.98>) rotate <90, -38, 0> translate <0.6, 0.82, -1.4> }
object { Die(rgb <0.97, 0.96, 0.92>, rgb <0.05, 0.05, 0.05>) rotate <0, 0, 90> rotate <0, 62, 0> translate <2.9, 0.82, -3.3> }
object { Die(rgb <0.12, 0.22, 0.65>, rgb <0.98, 0.98, 0.98>) rotate <-90, 12, 0> translate <-4.3, 0.82, 1.2> }

// A few pawns on the track.
#macro Pawn(C)
  union {
    cone { <0, 0.04, 0>, 0.42, <0, 1.0, 0>, 0.16 }
    sphere { <0, 1.12, 0>, 0.26 }
    torus { 0.36, 0.07 translate <0, 0.1, 0> }
    texture { pigment { C } finish { phong 0.8 phong_size 80 } }
  }
#end
object { Pawn(rgb <0.75, 0.10, 0.08>) translate <-6.5, 0, -4.5> }
object { Pawn(rgb <0.95, 0.78, 0.15>) translate <5.5, 0, -6.5> }
object { Pawn(rgb <0.10, 0.30, 0.75>) translate <6.5, 0, 2.5> }
