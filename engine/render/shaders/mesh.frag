// Underwater shading: the caustics of the surface rippling over what faces up; the light
// and the fog are already in the colour.
in vec4 shaded;
in vec3 water;

uniform vec3 lightColor;
uniform float causticsScale;
uniform float causticsTime;

out vec4 fragColor;

// sin(x) to within 0.001: a parabola over each half wave, bent once toward the sine.
// llvmpipe's own sine is a long polynomial after its range reduction, and the seabed's
// every pixel takes four.
vec2 QuickSin(vec2 x) {
  vec2 halfWave = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;  // x / pi, into -1..1
  vec2 y = 4.0 * halfWave * (1.0 - abs(halfWave));
  return y + 0.225 * (y * abs(y) - y);
}

// A ripple field warped by another; the light gathers into bright lines where the warped
// waves cancel. Four sines and no pow: llvmpipe shades the whole seabed with this.
float Caustics(vec2 p, float t) {
  vec2 q = p + 0.7 * QuickSin(p.yx * vec2(1.7, 1.3) + vec2(t, -0.8 * t));
  vec2 wave = QuickSin(q);
  float line = 1.0 - 0.5 * abs(wave.x + wave.y);
  float line2 = line * line;
  return line2 * line2 * line2;
}

void main() {
  vec3 color = shaded.rgb;
  if (water.z > 0.0)
    color += lightColor * (water.z * Caustics(water.xy * (causticsScale * 6.2831853), causticsTime));
  fragColor = vec4(color, shaded.a);
}
