// A soft round puff.
in vec2 offset;
in vec4 particleColor;

out vec4 fragColor;

void main() {
  float edge = 1.0 - smoothstep(0.5, 1.0, length(offset));
  fragColor = vec4(particleColor.rgb, particleColor.a * edge);
}
