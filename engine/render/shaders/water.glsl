// The open water's own colour, shared by every stage: what the fog fades things into and
// what the background shows. It is the fog's colour level with the eye and below, and
// lightens toward the sunlit surface overhead, so a far fish above the shark fades into
// the brighter water behind it rather than into a dark band.
uniform vec3 fogColor;
uniform vec3 surfaceColor;

vec3 WaterColor(vec3 direction) {
  float up = max(direction.y, 0.0) / max(length(direction), 1e-6);
  // The square root spreads the light over the upper half instead of a spot overhead.
  return mix(fogColor, surfaceColor, sqrt(up));
}

// Mesh colours are linear light; the picture is sRGB. A 2.2 power is close enough for a
// colour that is then fogged and blended.
vec3 ToScreen(vec3 linearColor) {
  return pow(max(linearColor, vec3(0.0)), vec3(1.0 / 2.2));
}
