// A soft round puff, densest at its middle and thinning all the way out, so puffs that
// overlap read as one cloud rather than as dots.
in vec2 offset;
in vec4 particleColor;

out vec4 fragColor;

void main() {
  float edge = pow(max(1.0 - dot(offset, offset), 0.0), 1.5);
  fragColor = vec4(particleColor.rgb, particleColor.a * edge);
}
